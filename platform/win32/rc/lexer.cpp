// Tokenizer of resource scripts.
#include "lexer.h"

#include "compile_error.h"
#include "hex_digit.h"
#include "utf16.h"

namespace win32_rc {

namespace {

// Words start with an ASCII letter or underscore. A digit cannot start one, so "12ab" is read by
// number() and fails its digit check.
bool is_word_start(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_word_char(char c) { return is_word_start(c) || is_digit(c); }

class Lexer {
 public:
  Lexer(std::string_view source, const std::string& file) : source_(source), file_(file) {}

  // Each pass first skips blanks and comments, then dispatches on the next character. A '-' starts
  // a number only when a digit follows it directly, so "- 5" fails as an unexpected '-'.
  std::vector<Token> run() {
    std::vector<Token> tokens;
    while (skip_space_and_comments()) {
      const char c = source_[pos_];
      if (c == ',' || c == '|') {
        tokens.push_back({c == ',' ? TokenKind::Comma : TokenKind::Pipe, std::string(1, c), 0, line_});
        ++pos_;
      } else if (c == '"') {
        tokens.push_back(text());
      } else if (is_digit(c) || (c == '-' && pos_ + 1 < source_.size() && is_digit(source_[pos_ + 1]))) {
        tokens.push_back(number());
      } else if (is_word_start(c)) {
        const size_t start = pos_;
        while (pos_ < source_.size() && is_word_char(source_[pos_])) ++pos_;
        tokens.push_back({TokenKind::Word, std::string(source_.substr(start, pos_ - start)), 0, line_});
      } else {
        // Printable ASCII is quoted in the message. Any other byte, such as a UTF-8 byte outside a
        // text, is shown as its decimal value.
        const auto byte = static_cast<unsigned char>(c);
        fail_at(file_, line_,
                byte >= 0x21 && byte < 0x7F ? std::string("unexpected character '") + c + "'"
                                            : "unexpected byte " + std::to_string(byte));
      }
    }
    // The End token carries the last line reached, so an end-of-file message can name where the
    // source stopped.
    tokens.push_back({TokenKind::End, "", 0, line_});
    return tokens;
  }

 private:
  // Skips blanks, line ends and // comments; false at the end of the source.
  bool skip_space_and_comments() {
    // A '\r' is skipped like a blank, so a CRLF line end counts one line, at its '\n'.
    while (pos_ < source_.size()) {
      const char c = source_[pos_];
      if (c == '\n') {
        ++line_;
        ++pos_;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++pos_;
      } else if (c == '/' && pos_ + 1 < source_.size() && source_[pos_ + 1] == '/') {
        while (pos_ < source_.size() && source_[pos_] != '\n') ++pos_;
      } else {
        return true;
      }
    }
    return false;
  }

  Token number() {
    const bool negative = source_[pos_] == '-';
    if (negative) ++pos_;
    int base = 10;
    // A "0x" or "0X" prefix switches to base 16. A leading '-' was consumed first, so "-0x10"
    // gives -16.
    if (source_[pos_] == '0' && pos_ + 1 < source_.size() && (source_[pos_ + 1] == 'x' || source_[pos_ + 1] == 'X')) {
      base = 16;
      pos_ += 2;
    }
    // The check after each digit keeps the magnitude at 2^32-1 or less before the sign is applied.
    // Example: 4294967296 fails on its last digit.
    constexpr int64_t kLimit = int64_t{1} << 32;
    int64_t value = 0;
    size_t digits = 0;
    // Scanning word characters rather than digits means a trailing letter, as in "12k", hits the
    // bad digit message instead of starting a new word.
    while (pos_ < source_.size() && is_word_char(source_[pos_])) {
      const int digit = hex_digit(source_[pos_]);
      if (digit < 0 || digit >= base)
        fail_at(file_, line_, "bad digit '" + std::string(1, source_[pos_]) + "' in a number");
      value = value * base + digit;
      if (value >= kLimit) fail_at(file_, line_, "number out of range");
      ++digits;
      ++pos_;
    }
    // The count can be zero only after a "0x" with no digit following, since a decimal number
    // always starts on a digit.
    if (digits == 0) fail_at(file_, line_, "hexadecimal number without digits");
    return {TokenKind::Number, "", negative ? -value : value, line_};
  }

  Token text() {
    ++pos_;  // opening quote
    std::string value;
    while (true) {
      // A text must close on its own line: a raw line end or the end of the source before the
      // closing quote fails.
      if (pos_ >= source_.size() || source_[pos_] == '\n') fail_at(file_, line_, "unterminated text");
      const char c = source_[pos_++];
      if (c == '"') break;
      if (c == '\\') {
        // A backslash as the last byte of the source is treated like a line end. It is then
        // reported as an unterminated text, with no read past the end.
        const char escaped = pos_ < source_.size() ? source_[pos_] : '\n';
        switch (escaped) {
          case '"':
            value += '"';
            break;
          case '\\':
            value += '\\';
            break;
          case 'n':
            value += '\n';
            break;
          case 't':
            value += '\t';
            break;
          default:
            if (escaped == '\n') fail_at(file_, line_, "unterminated text");
            fail_at(file_, line_, std::string("unknown escape '\\") + escaped + "' (use \\\", \\\\, \\n or \\t)");
        }
        // Steps over the escaped character; the backslash itself was already consumed as `c`.
        ++pos_;
      } else if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
        fail_at(file_, line_, "control character in a text (use \\n or \\t)");
      } else {
        value += c;
      }
    }
    // The conversion only validates; the token keeps the UTF-8 bytes.
    if (!utf8_to_utf16(value)) fail_at(file_, line_, "text is not valid UTF-8");
    return {TokenKind::Text, value, 0, line_};
  }

  std::string_view source_;
  // This is a reference, so the caller's string must outlive the Lexer. tokenize meets this by
  // using the Lexer only within its own call.
  const std::string& file_;
  size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace

std::vector<Token> tokenize(std::string_view source, const std::string& file) { return Lexer(source, file).run(); }

std::string describe(const Token& token) {
  switch (token.kind) {
    case TokenKind::Word:
      return "'" + token.text + "'";
    case TokenKind::Number:
      return "number " + std::to_string(token.number);
    case TokenKind::Text:
      // Texts over 20 bytes are cut to their first 20 and marked with "..." to keep messages
      // short.
      return "text \"" + (token.text.size() > 20 ? token.text.substr(0, 20) + "..." : token.text) + "\"";
    case TokenKind::Comma:
      return "','";
    case TokenKind::Pipe:
      return "'|'";
    // End leaves the switch and uses the shared return below.
    case TokenKind::End:
      break;
  }
  return "end of file";
}

}  // namespace win32_rc

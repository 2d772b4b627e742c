// Expectation helpers over the token list of a script.
#include "token_stream.h"

#include "compile_error.h"
#include "section_writer.h"
#include "style_flags.h"
#include "utf16.h"

namespace win32_rc {

// Only a reference to `file` is kept, so the caller's string must outlive the stream; every error
// message reads it when it is thrown.
TokenStream::TokenStream(std::vector<Token> tokens, const std::string& file)
    : tokens_(std::move(tokens)), file_(file) {}

// next() never moves past the End token, so accept(TokenKind::End) keeps returning true without
// consuming anything.
bool TokenStream::accept(TokenKind kind) {
  if (peek().kind != kind) return false;
  next();
  return true;
}

bool TokenStream::accept_word(std::string_view word) {
  if (peek().kind != TokenKind::Word || peek().text != word) return false;
  next();
  return true;
}

void TokenStream::expect(TokenKind kind, std::string_view what) {
  // fail() does not return, and the token named in the message is still unconsumed, so the error
  // carries that token's line.
  if (!accept(kind)) fail("expected " + std::string(what) + ", found " + describe(peek()));
}

void TokenStream::expect_word(std::string_view word) {
  if (!accept_word(word)) fail("expected " + std::string(word) + ", found " + describe(peek()));
}

std::string TokenStream::expect_any_word(std::string_view what) {
  if (peek().kind != TokenKind::Word) fail("expected " + std::string(what) + ", found " + describe(peek()));
  return next().text;
}

// The range is checked before the token is consumed, so an out-of-range number is reported on its
// own line rather than the next token's.
int64_t TokenStream::expect_number(std::string_view what, int64_t min, int64_t max) {
  if (peek().kind != TokenKind::Number) fail("expected " + std::string(what) + ", found " + describe(peek()));
  const int64_t value = peek().number;
  if (value < min || value > max) {
    fail(std::string(what) + " must be " + std::to_string(min) + " to " + std::to_string(max) + ", not " +
         std::to_string(value));
  }
  next();
  return value;
}

std::string TokenStream::expect_utf8_text(std::string_view what) {
  if (peek().kind != TokenKind::Text) fail("expected " + std::string(what) + ", found " + describe(peek()));
  return next().text;
}

std::u16string TokenStream::expect_text(std::string_view what) {
  // The line is taken before the text is consumed; otherwise an over-long text would be reported
  // at the line of the token after it.
  const int line = peek().line;
  // The lexer has checked the encoding already.
  std::u16string text = utf8_to_utf16(expect_utf8_text(what)).value();
  if (text.size() > kMaxTextUnits) {
    fail(line, std::string(what) + " is too long (" + std::to_string(text.size()) + " UTF-16 units, at most " +
                   std::to_string(kMaxTextUnits) + ")");
  }
  return text;
}

// A do-while, so at least one flag is required. Names and numbers mix freely and are OR-ed
// together. For example, "WS_CHILD | WS_VISIBLE" gives 0x40000000 | 0x10000000 = 0x50000000, and a
// repeated flag changes nothing.
uint32_t TokenStream::expect_flags() {
  uint32_t flags = 0;
  do {
    if (peek().kind == TokenKind::Number) {
      flags |= static_cast<uint32_t>(expect_number("a style", 0, 0xFFFFFFFF));
    } else {
      // The line is captured before the name is consumed, so "unknown flag" points at the name
      // itself.
      const int line = peek().line;
      const std::string name = expect_any_word("a style name or number");
      const auto value = find_style_flag(name);
      if (!value) fail(line, "unknown flag '" + name + "'");
      flags |= *value;
    }
  } while (accept(TokenKind::Pipe));
  return flags;
}

// The caller keeps one bool per option and passes it on each occurrence; the first call sets it,
// and any later call throws.
void TokenStream::once(bool& seen, int line, std::string_view what) const {
  if (seen) fail(line, std::string(what) + " given twice");
  seen = true;
}

void TokenStream::fail(const std::string& message) const { fail(peek().line, message); }

void TokenStream::fail(int line, const std::string& message) const { fail_at(file_, line, message); }

}  // namespace win32_rc

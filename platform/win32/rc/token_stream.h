// Reading tokens in the order a statement expects them, with a clear message when they differ.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lexer.h"

namespace win32_rc {

class TokenStream {
 public:
  TokenStream(std::vector<Token> tokens, const std::string& file);

  const Token& peek() const { return tokens_[pos_]; }
  bool at_end() const { return peek().kind == TokenKind::End; }
  const std::string& file() const { return file_; }

  // Consumes the next token when it is of `kind` (or the word `word`).
  bool accept(TokenKind kind);
  bool accept_word(std::string_view word);

  // Each consumes the expected token or throws "expected <what>, found <token>".
  void expect(TokenKind kind, std::string_view what);
  void expect_word(std::string_view word);
  std::string expect_any_word(std::string_view what);
  int64_t expect_number(std::string_view what, int64_t min, int64_t max);
  std::string expect_utf8_text(std::string_view what);
  // A text of at most kMaxTextUnits UTF-16 units.
  std::u16string expect_text(std::string_view what);
  // flag | flag | ...: style names of style_flags.h or numbers.
  uint32_t expect_flags();

  // Sets `seen`, or throws "<what> given twice" at `line` when it was set already.
  void once(bool& seen, int line, std::string_view what) const;

  // Throws "file:line: message" at the line of the next token, or of `line`.
  [[noreturn]] void fail(const std::string& message) const;
  [[noreturn]] void fail(int line, const std::string& message) const;

 private:
  const Token& next() { return at_end() ? tokens_[pos_] : tokens_[pos_++]; }

  std::vector<Token> tokens_;
  const std::string& file_;
  size_t pos_ = 0;
};

}  // namespace win32_rc

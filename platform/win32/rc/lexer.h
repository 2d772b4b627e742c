// Splits a resource script into tokens: words, numbers, quoted texts, ',' and '|'.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace win32_rc {

enum class TokenKind { Word, Number, Text, Comma, Pipe, End };

struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;    // a word, or a quoted text with its escapes resolved (UTF-8)
  int64_t number = 0;  // a number's value
  int line = 0;
};

// Every token of `source`, closed by one End token. Throws CompileError ("file:line: ...") on a
// character that starts no token, an unterminated text, an unknown escape, invalid UTF-8 in a
// text, a control character in a text, or a number outside -2^32..2^32-1.
std::vector<Token> tokenize(std::string_view source, const std::string& file);

// How a token reads in a message: 'WORD', number 12, text "...", ',', '|' or end of file.
std::string describe(const Token& token);

}  // namespace win32_rc

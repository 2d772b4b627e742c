// Splits one decoded line of a model file into words, quoted texts and punctuation.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

// A line that breaks the format; the reason is plain ASCII.
class PM_Syntax_Error : public std::runtime_error {
 public:
  PM_Syntax_Error(std::size_t line, const std::string& reason) : std::runtime_error(reason), m_line(line) {}
  std::size_t line() const noexcept { return m_line; }

 private:
  std::size_t m_line;
};

struct PM_Token {
  enum class Kind { word, text, open_brace, close_brace, open_bracket, close_bracket, comma };
  Kind kind;
  std::wstring value;  // the word, or the text with its escapes resolved
};

// The tokens of `line` (line number `number`, for the failure). Texts are quoted with '"' and
// hold the escapes \" and \\; a word runs up to a blank, a quote or punctuation. Throws
// PM_Syntax_Error for an unterminated text, an unknown escape or a text over the length limit.
std::vector<PM_Token> tokenize_model_line(const std::wstring& line, std::size_t number);

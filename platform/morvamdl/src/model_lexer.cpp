// Splits one decoded line of a model file into words, quoted texts and punctuation.
#include "model_lexer.h"

#include <cwchar>

#include "model_tree.h"

namespace {

bool is_blank(wchar_t character) { return character == L' ' || character == L'\t'; }

// A quote, a blank, a brace, a bracket or a comma ends a word. All of these except blanks and the
// quote become one-character punctuation tokens.
bool ends_word(wchar_t character) {
  return is_blank(character) || std::wcschr(L"{}[],\"", character) != nullptr;
}

// Only characters that ends_word accepts and that are neither blank nor quote reach this, so the
// default case is the comma.
PM_Token::Kind punctuation(wchar_t character) {
  switch (character) {
    case L'{': return PM_Token::Kind::open_brace;
    case L'}': return PM_Token::Kind::close_brace;
    case L'[': return PM_Token::Kind::open_bracket;
    case L']': return PM_Token::Kind::close_bracket;
    default: return PM_Token::Kind::comma;
  }
}

}  // namespace

std::vector<PM_Token> tokenize_model_line(const std::wstring& line, std::size_t number) {
  std::vector<PM_Token> tokens;
  std::size_t at = 0;
  while (at < line.size()) {
    const wchar_t character = line[at];
    if (is_blank(character)) {
      ++at;
    } else if (character == L'"') {
      std::wstring text;
      for (++at;; ++at) {
        // A text must close on its own line. A backslash keeps only the next character, which must
        // be a quote or a backslash, so "a\"b" yields a"b.
        if (at == line.size()) throw PM_Syntax_Error(number, "text not closed on its line");
        if (line[at] == L'"') break;
        if (line[at] == L'\\') {
          ++at;
          if (at == line.size() || (line[at] != L'"' && line[at] != L'\\')) {
            throw PM_Syntax_Error(number, "unknown escape in a text (only \\\" and \\\\)");
          }
        }
        // The check comes before the append, so a text may hold exactly kTextLength characters and
        // one more fails.
        if (text.size() == pm_limits::kTextLength) throw PM_Syntax_Error(number, "text longer than 1024 characters");
        text += line[at];
      }
      ++at;
      tokens.push_back({PM_Token::Kind::text, std::move(text)});
    } else if (ends_word(character)) {
      tokens.push_back({punctuation(character), std::wstring(1, character)});
      ++at;
    } else {
      // A word runs to the next blank, quote or punctuation, so a{b gives the word a, an open
      // brace and the word b.
      const std::size_t start = at;
      while (at < line.size() && !ends_word(line[at])) ++at;
      tokens.push_back({PM_Token::Kind::word, line.substr(start, at - start)});
    }
  }
  return tokens;
}

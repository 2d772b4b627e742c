// Bounded reading of the host's small text inputs (drawings, plotter configurations, action
// scripts): whole files up to a size, lines up to a length, words and whole numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

enum class Text_File_Read {
  read,     // the whole file is in the text
  missing,  // there is no file of that name
  failed,   // it cannot be opened or read, is no regular file, or is larger than allowed
};

// Reads `file` whole into `text` when it holds at most `max_bytes` bytes; `what` names the file in
// messages ("cannot open the drawing FILE", "the drawing FILE is larger than N bytes"). Failed
// sets `error`; a file larger than the bound is refused from its size, and one that grows while
// it is read is never read past one byte over the bound.
Text_File_Read read_text_file(const std::filesystem::path& file, size_t max_bytes, const char* what, std::string& text,
                              std::string& error);

// The lines of a text one after another, each without its line feed; a last line without one
// counts. A line longer than `max_line_bytes` or holding a NUL byte is refused.
class Text_Lines {
 public:
  enum class Next { line, end, bad };

  Text_Lines(std::string_view text, size_t max_line_bytes) : m_text(text), m_max_line_bytes(max_line_bytes) {}

  // The next line; bad sets `error` to "line N: longer than M bytes" or "line N: a NUL byte".
  Next next(std::string_view& line, std::string& error);
  // The 1-based number of the line last given.
  size_t number() const { return m_number; }
  // "line N: ", for a message about the line last given.
  std::string where() const { return "line " + std::to_string(m_number) + ": "; }

 private:
  std::string_view m_text;
  size_t m_max_line_bytes;
  size_t m_at = 0;
  size_t m_number = 0;
};

// The words of a line, separated by spaces, tabs or carriage returns; `#` starts a comment to the
// end of the line.
std::vector<std::string_view> words_of(std::string_view line);

// A whole number from `low` to `high`: an optional minus and at most ten decimal digits, nothing else.
bool read_whole_number(std::string_view word, int64_t low, int64_t high, int64_t& value);

// Bounded reading of the host's text inputs: files, lines, words, numbers.
#include "host/text_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Closes the descriptor when it goes.
class File_Descriptor {
 public:
  // Owns the descriptor; a negative value, as open answers on failure, is held but never closed.
  explicit File_Descriptor(int descriptor) : m_descriptor(descriptor) {}
  ~File_Descriptor() {
    if (m_descriptor >= 0) close(m_descriptor);
  }
  File_Descriptor(const File_Descriptor&) = delete;
  File_Descriptor& operator=(const File_Descriptor&) = delete;
  int get() const { return m_descriptor; }

 private:
  int m_descriptor;
};

Text_File_Read too_large(const std::filesystem::path& file, size_t max_bytes, const char* what, std::string& error) {
  error = std::string("the ") + what + " " + file.string() + " is larger than " + std::to_string(max_bytes) + " bytes";
  return Text_File_Read::failed;
}

}  // namespace

Text_File_Read read_text_file(const std::filesystem::path& file, size_t max_bytes, const char* what, std::string& text,
                              std::string& error) {
  // O_NONBLOCK keeps the open of a named pipe from waiting for a writer. The descriptor is closed
  // on every return below.
  const File_Descriptor input(open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (input.get() < 0) {
    // errno is read straight after open, before anything else can change it; a missing file leaves
    // `error` untouched.
    if (errno == ENOENT) return Text_File_Read::missing;
    error = std::string("cannot open the ") + what + " " + file.string();
    return Text_File_Read::failed;
  }
  // Only a regular file: a pipe or device could block or never end.
  struct stat status {};
  if (fstat(input.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    error = std::string("the ") + what + " " + file.string() + " is no regular file";
    return Text_File_Read::failed;
  }
  // A file larger than the bound is refused from its size, unread; one that grows while it is read
  // is read piece by piece up to one byte past the bound, which is enough to tell.
  text.clear();
  if (static_cast<uintmax_t>(status.st_size) > max_bytes) return too_large(file, max_bytes, what, error);
  char piece[1 << 16];
  // Stops at end of file (a read of 0) or as soon as the text passes the bound; a read interrupted
  // by a signal is retried.
  while (text.size() <= max_bytes) {
    const ssize_t count = read(input.get(), piece, sizeof piece);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      error = std::string("cannot read the ") + what + " " + file.string();
      return Text_File_Read::failed;
    }
    if (count == 0) break;
    text.append(piece, static_cast<size_t>(count));
  }
  if (text.size() > max_bytes) return too_large(file, max_bytes, what, error);
  return Text_File_Read::read;
}

// m_number is counted before the checks, so where() names the refused line, and m_at moves past
// that line before it is refused. For "a\nb" the lines are "a" then "b"; for "a\n", "a" leaves
// m_at at the size, so no empty last line follows.
Text_Lines::Next Text_Lines::next(std::string_view& line, std::string& error) {
  if (m_at >= m_text.size()) return Next::end;
  ++m_number;
  size_t end = m_text.find('\n', m_at);
  if (end == std::string_view::npos) end = m_text.size();
  line = m_text.substr(m_at, end - m_at);
  m_at = end + 1;
  if (line.size() > m_max_line_bytes) {
    error = where() + "longer than " + std::to_string(m_max_line_bytes) + " bytes";
    return Next::bad;
  }
  if (line.find('\0') != std::string_view::npos) {
    error = where() + "a NUL byte";
    return Next::bad;
  }
  return Next::line;
}

// The comment is cut off before splitting, so a '#' inside a word ends the line there too: "move
// 10\t20 # x" gives "move", "10" and "20". The words are views into the caller's text.
std::vector<std::string_view> words_of(std::string_view line) {
  const size_t comment = line.find('#');
  if (comment != std::string_view::npos) line = line.substr(0, comment);
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
    size_t end = at;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
    if (end > at) words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

// With at most ten digits the magnitude is at most 9999999999, which cannot overflow int64. "-"
// alone, a leading '+' or any other sign is refused, "-0" reads as 0, and `value` is set only on
// success.
bool read_whole_number(std::string_view word, int64_t low, int64_t high, int64_t& value) {
  const bool negative = !word.empty() && word[0] == '-';
  const std::string_view digits = negative ? word.substr(1) : word;
  if (digits.empty() || digits.size() > 10) return false;
  int64_t magnitude = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + (c - '0');
  }
  const int64_t number = negative ? -magnitude : magnitude;
  if (number < low || number > high) return false;
  value = number;
  return true;
}

// File reading with a size limit and atomic file replacement.
#include "file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "compile_error.h"

namespace win32_rc {

// The is_regular_file check runs before any stream is opened. A missing or unreadable path sets
// `error` and gets the system's message. A folder or device leaves `error` clear and gets "not a
// regular file".
std::string read_file(const std::string& path, size_t max_size) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    fail_at(path, 0, error ? "cannot open: " + error.message() : "not a regular file");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) fail_at(path, 0, std::string("cannot open: ") + std::strerror(errno));
  std::string content;
  char buffer[65536];
  // Reads in 64 KiB chunks. The gcount test keeps the last short chunk: there `read` fails at end
  // of file but has still delivered bytes.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    const auto count = static_cast<size_t>(in.gcount());
    // Compares against the room left rather than content.size() + count, so nothing can overflow.
    // Example: with max_size 100000, after one full chunk the room is 34464.
    if (count > max_size - content.size()) {
      fail_at(path, 0, "file is larger than " + std::to_string(max_size) + " bytes");
    }
    content.append(buffer, count);
  }
  // bad() marks a real I/O failure, not the eof and fail bits that a normal end of file leaves
  // set.
  if (in.bad()) fail_at(path, 0, "read error");
  return content;
}

void write_file(const std::string& path, std::string_view content) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) fail_at(temporary, 0, std::string("cannot create: ") + std::strerror(errno));
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // close flushes the stream. Checking the stream after it also catches a failed flush.
    out.close();
    if (!out) {
      std::remove(temporary.c_str());
      fail_at(temporary, 0, "write error");
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    // The reason is copied before `remove`, which may change errno.
    const std::string reason = std::strerror(errno);
    std::remove(temporary.c_str());
    fail_at(path, 0, "cannot replace: " + reason);
  }
}

}  // namespace win32_rc

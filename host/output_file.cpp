// The plot's output file over a descriptor opened without waiting, buffered by stdio.
#include "host/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

bool Output_File::open(const std::filesystem::path& file, std::string& error) {
  const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
  if (descriptor < 0) {
    error = "cannot write " + file.string() + (errno == ENXIO ? ": no program reads the pipe" : "");
    return false;
  }
  // Once open, writes wait for a pipe's reader as they would for a disk.
  const int flags = fcntl(descriptor, F_GETFL);
  m_file.reset(flags >= 0 && fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) == 0 ? fdopen(descriptor, "wb") : nullptr);
  if (m_file == nullptr) {
    ::close(descriptor);
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

void Output_File::write(const void* bytes, std::size_t size) {
  if (m_file != nullptr) std::fwrite(bytes, 1, size, m_file.get());
}

bool Output_File::close() {
  if (m_file == nullptr) return false;
  const bool written = std::fflush(m_file.get()) == 0 && std::ferror(m_file.get()) == 0;
  return std::fclose(m_file.release()) == 0 && written;
}

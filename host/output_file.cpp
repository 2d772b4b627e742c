// An output over a descriptor opened without waiting, buffered by stdio, replaced whole when a file.
#include "host/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/same_file.h"

namespace {

// "cannot write FILE: why"; without the reason when the system gave none.
std::string cannot_write(const std::filesystem::path& file, int error) {
  const std::string reason = error == ENXIO ? "no program reads the pipe" : error != 0 ? std::strerror(error) : "";
  return "cannot write " + file.string() + (reason.empty() ? "" : ": " + reason);
}

}  // namespace

Output_File::~Output_File() {
  m_file.reset();
  if (!m_fresh.empty()) unlink(m_fresh.c_str());
}

bool Output_File::open(const std::filesystem::path& file, std::string& error) {
  m_name = file;
  m_target = where_name_leads(file);
  struct stat status {};
  const bool exists = stat(m_target.c_str(), &status) == 0;
  if (!exists && errno != ENOENT) {
    error = cannot_write(file, errno);
    return false;
  }
  // Opened for writing without making or emptying anything: a pipe is then written as it goes, and
  // a file that the user may not write is refused. Once open, writes wait for a pipe's reader as
  // they would for a disk.
  int descriptor = -1;
  if (exists) {
    descriptor = ::open(m_target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0 || fstat(descriptor, &status) != 0) {
      error = cannot_write(file, errno);
      if (descriptor >= 0) ::close(descriptor);
      return false;
    }
    const int flags = fcntl(descriptor, F_GETFL);
    if (flags < 0 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
      error = cannot_write(file, errno);
      ::close(descriptor);
      return false;
    }
  }
  if (!exists || S_ISREG(status.st_mode)) {
    if (descriptor >= 0) ::close(descriptor);
    // Beside the file, so that the rename replaces it in one step.
    const std::filesystem::path fresh = m_target.string() + ".new." + std::to_string(getpid());
    descriptor = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
      error = cannot_write(file, errno);
      return false;
    }
    m_fresh = fresh;
  }
  m_file.reset(fdopen(descriptor, "wb"));
  if (m_file == nullptr) {
    error = cannot_write(file, errno);
    ::close(descriptor);
    return false;
  }
  return true;
}

void Output_File::write(const void* bytes, std::size_t size) {
  if (m_file != nullptr) std::fwrite(bytes, 1, size, m_file.get());
}

bool Output_File::finish(std::string& error) {
  if (m_file == nullptr) {
    error = "cannot write " + m_name.string() + ": it is not open";
    return false;
  }
  errno = 0;
  const bool written = std::fflush(m_file.get()) == 0 && std::ferror(m_file.get()) == 0 &&
                       (m_fresh.empty() || fsync(fileno(m_file.get())) == 0);
  const int write_error = errno;
  const bool closed = std::fclose(m_file.release()) == 0;
  if (!written || !closed) {
    error = cannot_write(m_name, written ? errno : write_error);
    return false;
  }
  return true;
}

bool Output_File::commit(std::string& error) {
  if (m_fresh.empty()) return true;
  if (m_file != nullptr) {
    error = "cannot write " + m_name.string() + ": it is not finished";
    return false;
  }
  if (rename(m_fresh.c_str(), m_target.c_str()) != 0) {
    error = "cannot replace " + m_name.string() + ": " + std::strerror(errno);
    return false;
  }
  m_fresh.clear();
  return true;
}

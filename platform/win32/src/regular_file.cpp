// Opening regular files only: the platform's paths name files, never pipes, devices or folders.
#include "regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace win32_file {

int open_regular_file(const std::string& osPath, int flags) {
  // The open does not block, so that a pipe without a writer (or reader) cannot stall it; the file
  // blocks as usual afterwards.
  const int fd = open(osPath.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  struct stat status {};
  const bool regular = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  if (!regular || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    close(fd);
    errno = EACCES;
    return -1;
  }
  return fd;
}

}  // namespace win32_file

// Opening files by platform path, for code written against the C runtime's wide calls.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include <windows.h>

#include "os_path.h"
#include "regular_file.h"

namespace {

// The open(2) flags of a C mode ("r", "wb", "a+"...); -1 when it starts with no access letter.
int open_flags(const std::string& mode) {
  int flags = 0;
  switch (mode.empty() ? '\0' : mode[0]) {
    case 'r': flags = O_RDONLY; break;
    case 'w': flags = O_WRONLY | O_CREAT | O_TRUNC; break;
    case 'a': flags = O_WRONLY | O_CREAT | O_APPEND; break;
    default: return -1;
  }
  if (mode.find('+') != std::string::npos) flags = (flags & ~O_WRONLY) | O_RDWR;
  if (mode.find('x') != std::string::npos) flags |= O_EXCL;
  return flags;
}

}  // namespace

FILE* _wfopen(const wchar_t* path, const wchar_t* mode) {
  if (mode == nullptr) {
    errno = EINVAL;
    return nullptr;
  }
  // Modes are short ASCII texts; anything else is refused rather than narrowed.
  std::string narrowMode;
  for (const wchar_t* c = mode; *c != L'\0'; ++c) {
    if (*c > 0x7F || narrowMode.size() >= 8) {
      errno = EINVAL;
      return nullptr;
    }
    narrowMode.push_back(static_cast<char>(*c));
  }
  const int flags = open_flags(narrowMode);
  if (flags < 0) {
    errno = EINVAL;
    return nullptr;
  }
  std::optional<std::string> osPath = win32_path::to_os_path(path);
  if (!osPath) {
    errno = ENOENT;
    return nullptr;
  }
  // A platform path names files only: a pipe, device or folder is refused.
  const int fd = win32_file::open_regular_file(*osPath, flags);
  if (fd < 0) return nullptr;
  FILE* file = fdopen(fd, narrowMode.c_str());
  if (file == nullptr) {
    const int error = errno;
    close(fd);
    errno = error;
  }
  return file;
}

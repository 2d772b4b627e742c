// Opening files by platform path, for code written against the C runtime's wide calls.
#include <cerrno>
#include <string>

#include <windows.h>

#include "os_path.h"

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
  std::optional<std::string> osPath = win32_path::to_os_path(path);
  if (!osPath) {
    errno = ENOENT;
    return nullptr;
  }
  return std::fopen(osPath->c_str(), narrowMode.c_str());
}

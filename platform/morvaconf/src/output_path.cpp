// Telling an output path that names a file from one that names a folder or nothing.
#include "output_path.h"

#include <cwchar>

namespace morvaconf_detail {

bool names_file(const wchar_t* path) {
  if (path == nullptr) return false;
  const std::size_t length = std::wcslen(path);
  const bool drive = length >= 2 && path[1] == L':' &&
                     ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'));
  if (length == (drive ? 2u : 0u)) return false;
  return path[length - 1] != L'\\' && path[length - 1] != L'/';
}

}  // namespace morvaconf_detail

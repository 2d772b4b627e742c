// LoadLibraryA: an 8-bit path of the platform's code page, converted and loaded as LoadLibraryW does.
#include <windows.h>

#include <cstring>
#include <vector>

#include "os_path.h"

extern "C" HMODULE LoadLibraryA(LPCSTR fileName) {
  if (!fileName) return LoadLibraryW(nullptr);
  // A path that fills the bound has no room for its terminator: it is refused, never cut.
  const size_t length = strnlen(fileName, win32_path::kMaxOsPath);
  if (length >= win32_path::kMaxOsPath) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Every byte of code page 1252 is one character, so the wide path has as many characters.
  std::vector<wchar_t> wide(length + 1);
  if (MultiByteToWideChar(CP_ACP, 0, fileName, static_cast<int>(length) + 1, wide.data(),
                          static_cast<int>(wide.size())) == 0) {
    return nullptr;
  }
  return LoadLibraryW(wide.data());
}

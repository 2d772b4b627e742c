// Composes the model file's path from the module's own path.
#include "frame/drc_path.h"

#include <windows.h>

// _wsplitpath_s keeps the trailing backslash on the folder, so "C:\Drv\lx9r.dll" gives "C:",
// "\Drv\" and "lx9r", which become "C:\Drv\lx9r.DRC", or "C:\Drv\en\lx9r.DRC" with a language
// folder "en".
std::wstring DrcPath(HostVersion host, const wchar_t* driverPath, const wchar_t* language) {
  wchar_t drive[_MAX_DRIVE], dir[_MAX_DIR], stem[_MAX_FNAME];
  if (driverPath == nullptr ||
      _wsplitpath_s(driverPath, drive, _MAX_DRIVE, dir, _MAX_DIR, stem, _MAX_FNAME, nullptr, 0) != 0) {
    return L"";
  }
  std::wstring path = std::wstring(drive) + dir;
  if (uses_language_folder(host)) path += std::wstring(language != nullptr ? language : L"") + L"\\";
  return path + stem + L".DRC";
}

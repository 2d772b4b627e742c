// The folder of a loaded module or of the host program.
#include "properties/module_folder.h"

std::optional<std::wstring> ModuleFolder(HINSTANCE module) {
  constexpr DWORD kPathQuerySize = 2048;
  wchar_t path[kPathQuerySize];
  wchar_t drive[_MAX_DRIVE];
  wchar_t folder[_MAX_DIR];
  const DWORD length = GetModuleFileNameW(module, path, kPathQuerySize);
  if (length == 0 || length >= kPathQuerySize) return std::nullopt;  // none, or cut short
  if (_wsplitpath_s(path, drive, _MAX_DRIVE, folder, _MAX_DIR, nullptr, 0, nullptr, 0) != 0) return std::nullopt;
  return std::wstring(drive) + folder;
}

// The folder of the print modules, next to the host program.
#include "driver/module_folder.h"

#include <windows.h>

#include <cwchar>

wchar_t driver_module_folder[kDriverModuleFolderSize] = {};

void rebuild_driver_module_folder() {
  constexpr DWORD kProgramPathSize = 2048;
  wchar_t program[kProgramPathSize];
  wchar_t drive[_MAX_DRIVE];
  wchar_t folder[_MAX_DIR];
  driver_module_folder[0] = L'\0';
  const DWORD length = GetModuleFileNameW(nullptr, program, kProgramPathSize);
  if (length == 0 || length >= kProgramPathSize) return;  // none, or cut short
  if (_wsplitpath_s(program, drive, _MAX_DRIVE, folder, _MAX_DIR, nullptr, 0, nullptr, 0) != 0) return;
  // 2 + 255 + 4 characters always fit the 1024 of the folder.
  std::swprintf(driver_module_folder, kDriverModuleFolderSize, L"%ls%lsdrv\\", drive, folder);
}

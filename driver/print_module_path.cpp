// The absolute paths of the print modules.
#include "driver/print_module_path.h"

#include <cwchar>

#include "driver/module_folder.h"

bool print_module_path(const wchar_t* file, wchar_t (&path)[kPrintModulePathSize]) {
  path[0] = L'\0';
  const std::size_t folder = wcsnlen(driver_module_folder, kDriverModuleFolderSize);
  const std::size_t name = std::wcslen(file);
  // The >= keeps room for the terminator: a 1013-character folder plus an 11-character name needs
  // 1025 characters and is refused.
  if (folder == 0 || folder + name >= kPrintModulePathSize) return false;
  std::wmemcpy(path, driver_module_folder, folder);
  // name + 1 brings the terminator along.
  std::wmemcpy(path + folder, file, name + 1);
  return true;
}

// The 8-bit paths of the print modules, composed from driver_module_folder.
#include "driver/print_module_paths.h"

#include <windows.h>

#include "driver/print_module_path.h"

Print_Module_Paths print_module_paths = {};

namespace {

// The absolute path of `file` in code page 1252 into `path`; false when it cannot be written whole:
// a module is never named by a cut path or one with substituted characters.
bool module_path8(const wchar_t* file, char (&path)[kPrintModulePath8Size]) {
  wchar_t wide[kPrintModulePathSize];
  if (!print_module_path(file, wide)) return false;
  BOOL substituted = FALSE;
  const int bytes = WideCharToMultiByte(CP_1252, 0, wide, -1, path, static_cast<int>(kPrintModulePath8Size), nullptr,
                                        &substituted);
  return bytes > 0 && !substituted;
}

}  // namespace

const wchar_t* compose_print_module_paths(Ink_Set ink_set) {
  const wchar_t* const files[] = {L"ZV_MOD4.DLL", L"ZV_MOD3.DLL",
                                  ink_set == Ink_Set::set0 ? L"ZV_MOD1.DLL" : L"ZV_MOD2.DLL"};
  Print_Module_Paths composed = {};
  char(*const paths[])[kPrintModulePath8Size] = {&composed.module4, &composed.module3, &composed.ink_set_module};
  for (int i = 0; i < 3; ++i) {
    if (!module_path8(files[i], *paths[i])) return files[i];
  }
  print_module_paths = composed;
  print_module_paths.ink_set_list[0] = print_module_paths.ink_set_module;
  print_module_paths.ink_set_list[1] = nullptr;
  return nullptr;
}

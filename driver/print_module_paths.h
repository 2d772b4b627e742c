// print_module_paths: the process-wide 8-bit paths of the print modules that the job module loads,
// named in the module block of every job.
#pragma once

#include <cstddef>

#include "driver/print_modes.h"

inline constexpr std::size_t kPrintModulePath8Size = 1024;  // bytes, terminator included

// Rewritten for every job and unchanged while it runs.
struct Print_Module_Paths {
  char module4[kPrintModulePath8Size];
  char module3[kPrintModulePath8Size];
  char ink_set_module[kPrintModulePath8Size];
  const char* ink_set_list[2];  // {ink_set_module, null}
};

extern Print_Module_Paths print_module_paths;

// Writes the code page 1252 paths of ZV_MOD4, ZV_MOD3 and the ink-set module (ZV_MOD1 for ink set
// 0, ZV_MOD2 for ink set 1) in driver_module_folder into print_module_paths and sets its list.
// When a path cannot be written in full (no folder, too long, or a character that code page 1252
// lacks) answers that module's file name (a static text) and leaves print_module_paths as it was;
// null on success.
const wchar_t* compose_print_module_paths(Ink_Set ink_set);

// The absolute paths of the print modules in driver_module_folder.
#pragma once

#include <cstddef>

inline constexpr std::size_t kPrintModulePathSize = 1024;  // characters, terminator included

// The print module that runs the job.
inline constexpr const wchar_t* kJobModuleFile = L"ZV_MOD5.DLL";

// Writes driver_module_folder followed by `file` into `path`. False, and `path` left empty, when
// the folder is empty or the whole does not fit: a print module is loaded by its full path only,
// never by a bare or cut name that the loader would look for elsewhere.
bool print_module_path(const wchar_t* file, wchar_t (&path)[kPrintModulePathSize]);

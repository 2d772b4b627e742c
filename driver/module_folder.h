// driver_module_folder: the process-wide folder that the print modules are loaded from.
#pragma once

#include <cstddef>

inline constexpr std::size_t kDriverModuleFolderSize = 1024;  // characters, terminator included

// The host program's drive and folder followed by "drv\"; empty until the first
// rebuild_driver_module_folder.
extern wchar_t driver_module_folder[kDriverModuleFolderSize];

// Rebuilds driver_module_folder from the host program's own path (GetModuleFileNameW of no
// module, read into 2048 characters; drive at most 2 and folder at most 255 characters). Leaves
// the folder empty when that path is missing, longer than the buffer or its drive or folder is
// longer than allowed: the print modules are then never looked for in a wrong folder, and every
// page start reports them as not installed.
void rebuild_driver_module_folder();

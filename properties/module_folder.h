// The folder of a loaded module or of the host program, taken whole or not at all.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

// The drive and folder of `module` (null: the host program), the folder ending in a separator:
// GetModuleFileNameW into 2048 characters, a drive of at most 2 and a folder of at most 255
// characters. None when the path is missing or cut short, or a part does not fit, so that nothing
// is ever looked for in a cut folder.
std::optional<std::wstring> ModuleFolder(HINSTANCE module);

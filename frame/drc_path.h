// Where the plug-in's model file (DRC) lies, per host version.
#pragma once

#include <string>

#include "common/host_version.h"

// The model file of the plug-in whose module is `driverPath`: its file stem with ".DRC", in the
// sub-folder named `language` of the module's folder, or (host 10) in the module's folder itself.
// Empty when the path is null or its drive, folder or file stem exceeds the split limits (3, 256
// and 256 characters, terminator included); an empty path opens no file.
std::wstring DrcPath(HostVersion host, const wchar_t* driverPath, const wchar_t* language);

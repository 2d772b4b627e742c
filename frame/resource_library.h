// Where the plug-in finds its per-language resource library, per host version.
#pragma once

#include <string>

#include <windows.h>

#include "common/host_version.h"

// Loads the resource library of the module `self`: "<stem>Res.dll" in the sub-folder named after
// the host language, else beside the module (host 10: the module path with its extension replaced
// by "Res.dll"). A path that does not fit MAX_PATH counts as not found. Null when none loads; the
// caller frees what it gets.
HMODULE LoadResourceLibrary(HostVersion host, HINSTANCE self);

// "DLL not found: " and this build's resource library file, its first letter in upper case.
std::wstring MissingResourceLibraryMessage();

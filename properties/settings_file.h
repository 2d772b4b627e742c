// Where the advanced definitions file "zarvo9r.px_" lives, reading it whole and rewriting it in one
// step, and the in-memory text of it.
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/host_version.h"

inline constexpr wchar_t kSettingsFileName[] = L"zarvo9r.px_";

// Characters of SettingsFilePath, terminator included.
inline constexpr size_t kSettingsFilePathSize = 1024;

// Process-wide, empty at load; set each time the custom-properties dialog opens. The folder ends
// in a separator; the path is the folder followed by kSettingsFileName.
extern std::wstring SettingsFolder;
extern std::wstring SettingsFilePath;

// Process-wide: the whole text last read or composed (without a terminating zero).
extern std::string SettingsText;

// Sets SettingsFolder and SettingsFilePath. Host 12 and later: the user's temporary folder
// (GetTempPathW into 2048 characters). Earlier hosts: the drive and folder of the module `self`
// (GetModuleFileNameW into 2048 characters; drive at most 2, folder at most 255 characters).
// False, and both left empty, when the folder cannot be had whole or the path would not fit
// kSettingsFilePathSize: the file is then never looked for in a wrong place.
bool LocateSettingsFile(HostVersion host, HINSTANCE self);

// CreateFileW for reading, others may read too; INVALID_HANDLE_VALUE when it does not open.
HANDLE OpenFileForRead(const wchar_t* path);
// CreateFileW for reading and writing of a file that must not exist yet (a link at the name is
// never followed); INVALID_HANDLE_VALUE when it cannot be made.
HANDLE CreateFileForWrite(const wchar_t* path);
// WriteFile: `count` when exactly that many bytes went, else 0.
unsigned long WriteFileExact(HANDLE file, const void* bytes, unsigned long count);
void CloseFileHandle(HANDLE file);

// Reads the file at `path` whole. None when it cannot be opened (treated as absent). Otherwise its
// text: it ends at the first zero byte, and a read that fails leaves it empty. At most
// kSettingsTextLimit bytes are read, so a longer file gives a text that validation refuses.
std::optional<std::string> ReadSettingsFile(const wchar_t* path);

// Replaces the file at `path` with `text` in one step: the text goes into a new file in the same
// folder (the path followed by ".new"), which is then renamed over the old one. True when done;
// on any failure the old file is left as it was and the new one removed.
bool WriteSettingsFile(const wchar_t* path, std::string_view text);

// How this platform's paths ("X:\dir\file", "\dir\file", "/dir/file") name files of the OS.
#pragma once

#include <optional>
#include <string>

namespace win32_path {

// Longest OS path in bytes, terminator included; longer paths are refused.
inline constexpr size_t kMaxOsPath = 4096;

// The OS path of an absolute path (drive letter, colon and separator, or a leading separator):
// "\" becomes "/" and "X:" the root folder of drive X (see win32_stub::set_drive_root). nullopt
// for a null, relative, overlong or malformed path.
std::optional<std::string> to_os_path(const wchar_t* path);

// The canonical form of an existing file's OS path; nullopt when it cannot be resolved.
std::optional<std::string> canonical_path(const std::string& osPath);

}  // namespace win32_path

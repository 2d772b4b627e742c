// The stand-in's current folder, against which the file calls resolve relative names.
#pragma once

#include <optional>
#include <string>

namespace win32_path {

// The OS path that a file call's `path` names: an absolute path as to_os_path maps it, a relative
// name ("zarvo.cpy", "out\a.prn") under the current folder (see win32_stub::set_current_folder).
// nullopt for a null or empty path, a drive-relative one ("X:name"), and an overlong or malformed
// one.
std::optional<std::string> to_os_file_path(const wchar_t* path);

}  // namespace win32_path

// Writes the C++ source that carries a resource section into a module and registers it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace win32_rc {

// A translation unit holding `section` as a static byte array kept by the linker, and a static
// object that registers it with win32_image when the module loads and unregisters the module when
// it unloads. `source_name` is named in the leading comment.
std::string emit_cpp(const std::vector<unsigned char>& section, std::string_view source_name);

}  // namespace win32_rc

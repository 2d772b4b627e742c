// The symbolic names a script may use for window and control styles and for the file type.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace win32_rc {

// Styles every control gets, and the style of a picture.
inline constexpr uint32_t kControlBaseStyle = 0x40000000u | 0x10000000u;  // WS_CHILD | WS_VISIBLE
inline constexpr uint32_t kPictureStyle = 0xEu;                           // SS_BITMAP

// The value of a style name (WS_POPUP, DS_MODALFRAME, SS_CENTERIMAGE...), or nothing.
std::optional<uint32_t> find_style_flag(std::string_view name);

// The value of a file type name (VFT_APP, VFT_DLL), or nothing.
std::optional<uint32_t> find_file_type(std::string_view name);

}  // namespace win32_rc

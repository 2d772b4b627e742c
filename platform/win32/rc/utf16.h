// UTF-8 to UTF-16 conversion for the texts of a script.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace win32_rc {

// The UTF-16 form of `text`, or nothing when `text` is not well-formed UTF-8 (overlong forms,
// surrogates and values above U+10FFFF included).
std::optional<std::u16string> utf8_to_utf16(std::string_view text);

}  // namespace win32_rc

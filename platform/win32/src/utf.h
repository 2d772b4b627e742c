// Conversions between wide text (one code point per wchar_t), UTF-8 and UTF-16 code units.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace win32_text {

// Wide text to UTF-8. A value that is no Unicode scalar value makes the conversion fail, unless
// `replacement` is given, which then stands for it.
std::optional<std::string> wide_to_utf8(std::wstring_view text, std::optional<char> replacement = {});

// UTF-8 to wide text; nullopt when `text` is not well-formed UTF-8.
std::optional<std::wstring> utf8_to_wide(std::string_view text);

// `count` little-endian UTF-16 code units at `units` to wide text. Surrogate pairs become one
// character; an unpaired surrogate becomes U+FFFD.
std::wstring utf16le_to_wide(const unsigned char* units, size_t count);

}  // namespace win32_text

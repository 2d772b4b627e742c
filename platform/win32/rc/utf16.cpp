// UTF-8 texts of a script as UTF-16 code units.
#include "utf16.h"

#include <unicode/utf8.h>

namespace win32_rc {

std::optional<std::u16string> utf8_to_utf16(std::string_view text) {
  std::optional<std::u32string> decoded = unicode::decode_utf8(text);
  if (!decoded) return std::nullopt;
  std::u16string out;
  // The reserve counts one unit per code point; each code point above U+FFFF adds a second unit
  // beyond it.
  out.reserve(decoded->size());
  for (char32_t cp : *decoded) {
    // The code point is split into a surrogate pair. For example, U+1F600 minus 0x10000 is 0xF600.
    // Its top ten bits give 0xD800 + 0x3D = 0xD83D, and its low ten bits give 0xDC00 + 0x200 =
    // 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

}  // namespace win32_rc

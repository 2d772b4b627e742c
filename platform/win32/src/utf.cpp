// Conversions between wide text, UTF-8 and UTF-16 code units.
#include "utf.h"

#include <unicode/utf8.h>

namespace win32_text {

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

bool is_surrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Surrogates and values above 0x10FFFF are not scalar values, so UTF-8 cannot encode them.
bool is_scalar_value(char32_t c) { return c <= 0x10FFFF && !is_surrogate(c); }

// The caller must pass a scalar value. For U+00E9, 0xE9 >> 6 is 3, giving 0xC3, and 0xE9 & 0x3F is
// 0x29, giving 0xA9.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::optional<std::string> wide_to_utf8(std::wstring_view text, std::optional<char> replacement) {
  std::string out;
  // Reserving the input size is a lower bound, exact only for ASCII text, which takes one byte per
  // character.
  out.reserve(text.size());
  for (const wchar_t w : text) {
    const char32_t c = static_cast<char32_t>(w);
    if (is_scalar_value(c)) {
      append_utf8(out, c);
    } else if (replacement) {
      out += *replacement;
    } else {
      return std::nullopt;
    }
  }
  return out;
}

std::optional<std::wstring> utf8_to_wide(std::string_view text) {
  std::optional<std::u32string> decoded = unicode::decode_utf8(text);
  if (!decoded) return std::nullopt;
  // Each decoded code point becomes one wchar_t.
  return std::wstring(decoded->begin(), decoded->end());
}

std::wstring utf16le_to_wide(const unsigned char* units, size_t count) {
  // Each code unit is read low byte first.
  const auto unit = [units](size_t i) { return static_cast<char32_t>(units[2 * i] | (units[2 * i + 1] << 8)); };
  std::wstring out;
  out.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const char32_t c = unit(i);
    // A high surrogate followed by a low surrogate forms one character. D83D DE00 gives 0x10000 +
    // (0x3D << 10) + 0x200 = 0x1F600.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF) {
      out += static_cast<wchar_t>(0x10000 + ((c - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
      ++i;
    } else {
      // A surrogate without its partner becomes U+FFFD rather than being dropped.
      out += static_cast<wchar_t>(is_surrogate(c) ? kReplacementCharacter : c);
    }
  }
  return out;
}

}  // namespace win32_text

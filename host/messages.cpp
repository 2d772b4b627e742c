// Lenient UTF-8 decoding and escapes for plothost's messages.
#include "host/messages.h"

#include <cstdint>
#include <cstdio>
#include <cwchar>

namespace {

// U+DC80 to U+DCFF stand for the bytes 0x80 to 0xFF that were no part of UTF-8.
constexpr wchar_t kRawByte = 0xDC00;

}  // namespace

// Decodes one sequence per step from its lead byte. A bad lead, a short tail or a bad continuation
// byte turns only the lead into U+DC00 plus that byte, and moves on by one byte.
std::wstring wide_text(std::string_view bytes) {
  std::wstring text;
  text.reserve(bytes.size());
  for (size_t at = 0; at < bytes.size();) {
    const auto lead = static_cast<uint8_t>(bytes[at]);
    // Length from the lead's high bits: 0xxxxxxx gives 1, 110xxxxx 2, 1110xxxx 3, 11110xxx 4.
    // Continuation bytes and 0xF8 up give 0. For example, 0xE2 gives 3.
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    uint32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    bool valid = length != 0 && bytes.size() - at >= length;
    for (size_t i = 1; valid && i < length; ++i) {
      const auto next = static_cast<uint8_t>(bytes[at + i]);
      valid = (next & 0xC0) == 0x80;
      code = code << 6 | (next & 0x3F);
    }
    // Overlong forms, surrogates and code points past Unicode are no UTF-8.
    constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    // kLeast is read only when `valid` holds, so length is never 0 there. For example, C0 80
    // decodes to 0, below 0x80, so C0 becomes U+DCC0.
    valid = valid && code >= kLeast[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    if (valid) {
      text.push_back(static_cast<wchar_t>(code));
      at += length;
    } else {
      // A one-byte lead always decodes validly, so the lead here is 0x80 or more, giving U+DC80 to
      // U+DCFF.
      text.push_back(static_cast<wchar_t>(kRawByte | lead));
      ++at;
    }
  }
  return text;
}

std::wstring printable(std::wstring_view text) {
  std::wstring shown;
  shown.reserve(text.size());
  for (const wchar_t c : text) {
    const auto code = static_cast<uint32_t>(c);
    if (code == L'\n') {
      shown += L"\\n";
    } else if (code == L'\t') {
      shown += L"\\t";
    } else if (code == L'\r') {
      shown += L"\\r";
    } else if (code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0) || (code & ~0xFFu) == kRawByte) {
      wchar_t escape[8];
      // Eight wide characters hold the escape: backslash, x, two digits and the terminator.
      std::swprintf(escape, 8, L"\\x%02x", code & 0xFF);
      shown += escape;
    } else {
      shown.push_back(c);
    }
  }
  return shown;
}

int fail(const std::wstring& message) {
  std::fwprintf(stderr, L"plothost: %ls\n", printable(message).c_str());
  return 1;
}

// Decodes narrow messages leniently first, so that bytes which are not UTF-8 show as escapes.
int fail(const std::string& message) { return fail(wide_text(message)); }

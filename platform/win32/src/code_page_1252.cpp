// Conversions between wide text and code page 1252, the only 8-bit code page of this platform.
#include <windows.h>

#include <cstring>

namespace {

// Characters of bytes 0x80 to 0x9F. The five bytes that the code page leaves unassigned map onto
// the C1 control of the same value, so that every byte survives a round trip.
constexpr wchar_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

wchar_t byte_to_wide(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : static_cast<wchar_t>(byte);
}

// The byte of `c`, or -1 when the code page has none.
int wide_to_byte(wchar_t c) {
  if ((c >= 0 && c < 0x80) || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (int i = 0; i < 32; ++i) {
    if (kHighControls[i] == c) return 0x80 + i;
  }
  return -1;
}

bool is_code_page_1252(UINT codePage) { return codePage == CP_ACP || codePage == CP_1252; }

// Checks the arguments both conversions share; the input length becomes explicit.
bool checked_lengths(bool hasInput, int& length, size_t terminatedLength, bool hasOutput, int outSize) {
  if (!hasInput || length == 0 || length < -1 || outSize < 0 || (outSize > 0 && !hasOutput)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  if (length == -1) {
    if (terminatedLength >= static_cast<size_t>(INT32_MAX)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return false;
    }
    length = static_cast<int>(terminatedLength) + 1;
  }
  return true;
}

}  // namespace

extern "C" int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideLength, LPSTR out,
                                   int outSize, LPCSTR defaultChar, LPBOOL usedDefault) {
  if (!is_code_page_1252(codePage)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (!checked_lengths(wide != nullptr, wideLength, wideLength == -1 && wide ? std::wcslen(wide) : 0,
                       out != nullptr, outSize)) {
    return 0;
  }
  if (outSize > 0 && wideLength > outSize) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  const char substitute = defaultChar ? defaultChar[0] : '?';
  BOOL substituted = FALSE;
  for (int i = 0; i < wideLength; ++i) {
    const int byte = wide_to_byte(wide[i]);
    if (byte < 0) substituted = TRUE;
    if (outSize > 0) out[i] = byte < 0 ? substitute : static_cast<char>(byte);
  }
  if (usedDefault) *usedDefault = substituted;
  return wideLength;
}

extern "C" int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR out,
                                   int outSize) {
  if (!is_code_page_1252(codePage)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (!checked_lengths(text != nullptr, length, length == -1 && text ? std::strlen(text) : 0, out != nullptr,
                       outSize)) {
    return 0;
  }
  if (outSize > 0 && length > outSize) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  if (outSize > 0) {
    for (int i = 0; i < length; ++i) out[i] = byte_to_wide(static_cast<unsigned char>(text[i]));
  }
  return length;
}

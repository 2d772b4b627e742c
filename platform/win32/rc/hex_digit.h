// The value of a hexadecimal digit, shared by the script and bitmap readers.
#pragma once

namespace win32_rc {

// 0 to 15 for 0-9, a-f, A-F; -1 for any other character.
inline int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace win32_rc

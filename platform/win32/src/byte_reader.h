// Bounded little-endian reads over outside data: no read passes the end it was given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "utf.h"

namespace win32_image_format {

inline uint32_t load_u32(const unsigned char* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
         static_cast<uint32_t>(at[3]) << 24;
}

class ByteReader {
 public:
  ByteReader(const unsigned char* data, size_t size) : data_(data), size_(size) {}

  size_t remaining() const { return size_ - offset_; }

  // The next 32-bit value; false, and nothing read, past the end.
  bool u32(uint32_t& value) {
    if (remaining() < 4) return false;
    value = load_u32(data_ + offset_);
    offset_ += 4;
    return true;
  }

  // A text: its length in UTF-16 code units, the units, zeros up to a 4-byte boundary.
  bool text(std::wstring& value) {
    uint32_t units = 0;
    if (!u32(units)) return false;
    const size_t bytes = static_cast<size_t>(units) * 2;
    const size_t padded = (bytes + 3) & ~static_cast<size_t>(3);
    if (padded > remaining()) return false;
    value = win32_text::utf16le_to_wide(data_ + offset_, units);
    offset_ += padded;
    return true;
  }

 private:
  const unsigned char* data_;
  size_t size_;
  size_t offset_ = 0;
};

}  // namespace win32_image_format

// The pixel types and the one layout of pixel rows in memory that ImageContext::putRow takes and
// RowReader::read_row gives.
//
// 1 bit per pixel (PixelType::bits1): pixel j of a row is bit 7 - j % 8 of byte j / 8; the pixels
//   follow the bytes in order and, within a byte, run from the most significant bit down. A row that
//   read_row gives is padded with 0 bits to a whole number of 32-bit words: 4 * ceil(width / 32)
//   bytes. putRow reads ceil(count / 8) bytes.
// 8 bits per pixel (PixelType::bits8): one byte per pixel (a palette index in a palette image);
//   width bytes.
// 32 bits per pixel (PixelType::bits32): one 32-bit value per pixel, 4 * width bytes, little-endian:
//   byte 4 * j + k holds bits 8 * k to 8 * k + 7 of pixel j's value. The library gives the bytes no
//   colour meaning; what put32 writes, read_row gives back.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Pxm {

enum class PixelType { none, bits1, bits8, bits32 };

// Bits of one pixel of the type: 1, 8 or 32; 0 for none.
constexpr int32_t bitsPerPixel(PixelType type) {
  switch (type) {
    case PixelType::bits1: return 1;
    case PixelType::bits8: return 8;
    case PixelType::bits32: return 32;
    case PixelType::none: break;
  }
  return 0;
}

// Bytes of a row of `width` pixels as read_row gives it (the layout above); 0 for a width below 1
// or the type none.
constexpr std::size_t rowBytes(PixelType type, int32_t width) {
  if (width < 1) return 0;
  const auto pixels = static_cast<std::size_t>(width);
  switch (type) {
    case PixelType::bits1: return 4 * ((pixels + 31) / 32);
    case PixelType::bits8: return pixels;
    case PixelType::bits32: return 4 * pixels;
    case PixelType::none: break;
  }
  return 0;
}

}  // namespace Pxm

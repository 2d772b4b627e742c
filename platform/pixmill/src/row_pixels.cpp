// Copy, fill, read and measure runs of pixels; 1-bit runs work a byte at a time wherever they can,
// bit by bit only at their ends.
#include "row_pixels.h"

#include <cstring>

namespace Pxm {

namespace {

bool get_bit(const unsigned char* bytes, std::size_t bit) noexcept {
  return (bytes[bit >> 3] & (0x80u >> (bit & 7))) != 0;
}

void set_bit(unsigned char* bytes, std::size_t bit, bool value) noexcept {
  const auto mask = static_cast<unsigned char>(0x80u >> (bit & 7));
  if (value) {
    bytes[bit >> 3] |= mask;
  } else {
    bytes[bit >> 3] &= static_cast<unsigned char>(~mask);
  }
}

void copy_bits(unsigned char* dst, std::size_t dst_bit, const unsigned char* src, std::size_t src_bit,
               std::size_t count) noexcept {
  for (; count > 0 && (dst_bit & 7) != 0; ++dst_bit, ++src_bit, --count) set_bit(dst, dst_bit, get_bit(src, src_bit));
  const unsigned shift = src_bit & 7;
  if (shift == 0) {
    std::memcpy(dst + (dst_bit >> 3), src + (src_bit >> 3), count >> 3);
    dst_bit += count & ~std::size_t{7};
    src_bit += count & ~std::size_t{7};
    count &= 7;
  }
  // Each output byte takes the rest of one source byte and the start of the next; both lie within
  // the run, so nothing past it is read.
  for (; count >= 8; dst_bit += 8, src_bit += 8, count -= 8) {
    const unsigned char* from = src + (src_bit >> 3);
    dst[dst_bit >> 3] = static_cast<unsigned char>(from[0] << shift | from[1] >> (8 - shift));
  }
  for (; count > 0; ++dst_bit, ++src_bit, --count) set_bit(dst, dst_bit, get_bit(src, src_bit));
}

void fill_bits(unsigned char* dst, std::size_t bit, std::size_t count, bool value) noexcept {
  for (; count > 0 && (bit & 7) != 0; ++bit, --count) set_bit(dst, bit, value);
  std::memset(dst + (bit >> 3), value ? 0xFF : 0x00, count >> 3);
  bit += count & ~std::size_t{7};
  for (count &= 7; count > 0; ++bit, --count) set_bit(dst, bit, value);
}

// How many bits from `bit` on, at most `count`, are `value`.
std::size_t bits_run(const unsigned char* src, std::size_t bit, std::size_t count, bool value) noexcept {
  std::size_t n = 0;
  for (; n < count && ((bit + n) & 7) != 0; ++n) {
    if (get_bit(src, bit + n) != value) return n;
  }
  const unsigned char whole = value ? 0xFF : 0x00;
  while (count - n >= 8 && src[(bit + n) >> 3] == whole) n += 8;
  for (; n < count; ++n) {
    if (get_bit(src, bit + n) != value) return n;
  }
  return n;
}

// How many of the `count` pixels of kWidth bytes at `pixels` equal the first; eight bytes at a time
// while they can.
template <std::size_t kWidth>
std::size_t bytes_run(const unsigned char* pixels, std::size_t count) noexcept {
  uint64_t pattern = 0;
  for (std::size_t k = 0; k < 8; k += kWidth) std::memcpy(reinterpret_cast<unsigned char*>(&pattern) + k, pixels, kWidth);
  constexpr std::size_t kPerWord = 8 / kWidth;
  std::size_t n = 1;
  while (count - n >= kPerWord) {
    uint64_t word;
    std::memcpy(&word, pixels + n * kWidth, 8);
    if (word != pattern) break;
    n += kPerWord;
  }
  while (n < count && std::memcmp(pixels + n * kWidth, pixels, kWidth) == 0) ++n;
  return n;
}

}  // namespace

void copy_pixels(PixelType type, unsigned char* dst, std::size_t dst_first, const unsigned char* src,
                 std::size_t src_first, std::size_t count) noexcept {
  if (type == PixelType::bits1) {
    copy_bits(dst, dst_first, src, src_first, count);
    return;
  }
  const auto bytes = static_cast<std::size_t>(bitsPerPixel(type) / 8);
  std::memcpy(dst + dst_first * bytes, src + src_first * bytes, count * bytes);
}

void fill_pixels(PixelType type, unsigned char* dst, std::size_t first, std::size_t count, uint32_t value) noexcept {
  switch (type) {
    case PixelType::bits1:
      fill_bits(dst, first, count, value != 0);
      return;
    case PixelType::bits8:
      std::memset(dst + first, static_cast<int>(value & 0xFF), count);
      return;
    case PixelType::bits32: {
      // A pixel's bytes are the value's little-endian bytes; a value of four equal bytes (the blank
      // page's) is a plain memset.
      unsigned char* pixels = dst + first * 4;
      if (value == (value & 0xFF) * 0x01010101u) {
        std::memset(pixels, static_cast<int>(value & 0xFF), count * 4);
        return;
      }
      for (std::size_t i = 0; i < count; ++i) std::memcpy(pixels + i * 4, &value, 4);
      return;
    }
    case PixelType::none:
      return;
  }
}

uint32_t pixel_value(PixelType type, const unsigned char* src, std::size_t index) noexcept {
  switch (type) {
    case PixelType::bits1:
      return get_bit(src, index) ? 1 : 0;
    case PixelType::bits8:
      return src[index];
    case PixelType::bits32: {
      uint32_t pixel;
      std::memcpy(&pixel, src + index * 4, 4);
      return pixel;
    }
    case PixelType::none:
      break;
  }
  return 0;
}

std::size_t run_length(PixelType type, const unsigned char* src, std::size_t first, std::size_t count) noexcept {
  switch (type) {
    case PixelType::bits1:
      return bits_run(src, first, count, get_bit(src, first));
    case PixelType::bits8:
      return bytes_run<1>(src + first, count);
    case PixelType::bits32:
      return bytes_run<4>(src + first * 4, count);
    case PixelType::none:
      break;
  }
  return count;
}

}  // namespace Pxm

// RGB page pixels: red in the lowest byte, then green, blue and a fourth byte, with pure black and
// pure white exchanged so that a page whose memory is all zero reads as white paper.
#pragma once

#include <cstdint>

// A colour as three bytes red, green, blue.
struct RGB_Color {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;

  bool operator==(const RGB_Color&) const = default;
};

inline constexpr uint32_t kRgbMask = 0x00FFFFFF;

// `pixel` (red in its lowest byte) with pure black and pure white exchanged; the fourth byte stays.
constexpr uint32_t exchange_black_white(uint32_t pixel) {
  const uint32_t rgb = pixel & kRgbMask;
  if (rgb == 0) return pixel | kRgbMask;
  if (rgb == kRgbMask) return pixel & ~kRgbMask;
  return pixel;
}

// A host colour (blue in its lowest byte, then green, red and a fourth byte) in page form.
constexpr uint32_t page_pixel_from_host(uint32_t host) {
  const uint32_t swapped = (host & 0xFF00FF00) | (host & 0xFF) << 16 | (host >> 16 & 0xFF);
  return exchange_black_white(swapped);
}

// `color` in page form, fourth byte 0.
constexpr uint32_t page_pixel_of(RGB_Color color) {
  return exchange_black_white(uint32_t{color.red} | uint32_t{color.green} << 8 | uint32_t{color.blue} << 16);
}

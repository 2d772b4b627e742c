// The 32-bit pixels of a Png_Image as the tests look at them.
#pragma once

#include <cstdint>
#include <vector>

#include "host/png_image.h"

// Every pixel, row 0 first.
inline std::vector<uint32_t> all_pixels(const Png_Image& image) {
  std::vector<uint32_t> pixels(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
  for (int32_t row = 0; row < image.height; ++row) {
    image.rgba(row, 0, image.width, pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(image.width));
  }
  return pixels;
}

// Pixel (column, row).
inline uint32_t pixel_at(const Png_Image& image, int32_t column, int32_t row) {
  uint32_t pixel = 0;
  image.rgba(row, column, 1, &pixel);
  return pixel;
}

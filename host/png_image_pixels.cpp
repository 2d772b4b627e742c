// A PNG image's compact rows turned into 32-bit RGBA values, a region of a row at a time.
#include "host/png_image.h"

// Callers keep the pixels inside the image, so no bound is checked: row, column and count go
// straight into the offsets below.
void Png_Image::rgba(int32_t row, int32_t column, int32_t count, uint32_t* out) const {
  const uint8_t* from = rows.data() + size_t(row) * row_bytes;
  switch (layout) {
    case Layout::codes: {
      const unsigned mask = (1u << code_bits) - 1;
      for (int64_t bit = int64_t{column} * code_bits, end = bit + int64_t{count} * code_bits; bit < end;
           bit += code_bits) {
        // Codes pack from each byte's highest bit down: with code_bits 2 and column 5, bit is 10,
        // so the code is read from byte 1 shifted right by 8 - 2 - 2 = 4, its bits 5 and 4.
        const unsigned code = from[bit / 8] >> (8 - code_bits - bit % 8) & mask;
        *out++ = colours[code];
      }
      break;
    }
    case Layout::grey_alpha:
      for (const uint8_t *p = from + size_t(column) * 2, *end = p + size_t(count) * 2; p != end; p += 2) {
        *out++ = png_rgba(p[0], p[0], p[0], p[1]);
      }
      break;
    case Layout::bgra:
      // Rows hold blue, green, red, alpha, so p[2] is the red that png_rgba puts in the lowest
      // byte.
      for (const uint8_t *p = from + size_t(column) * 4, *end = p + size_t(count) * 4; p != end; p += 4) {
        *out++ = png_rgba(p[2], p[1], p[0], p[3]);
      }
      break;
  }
}

Png_Image Png_Image::of_rgba(int32_t width, int32_t height, const std::vector<uint32_t>& pixels) {
  Png_Image image;
  image.width = width;
  image.height = height;
  image.layout = Layout::bgra;
  image.row_bytes = size_t(width) * 4;
  image.rows = Large_Buffer<uint8_t>(pixels.size() * 4);
  uint8_t* to = image.rows.data();
  for (const uint32_t pixel : pixels) {
    // Shifts 16, 8, 0 and 24 take blue, green, red and alpha out of each value, giving the BGRA
    // byte order.
    for (const int shift : {16, 8, 0, 24}) *to++ = static_cast<uint8_t>(pixel >> shift);
  }
  return image;
}

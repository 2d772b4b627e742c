// The row conversion: tight per-row loops over the reader's row, nothing allocated per row.
#include "driver/row_conversion.h"

#include <bit>
#include <cstring>

#include "driver/colour_table.h"
#include "driver/page_pixel.h"

static_assert(std::endian::native == std::endian::little, "rows are read as little-endian 32-bit values");

namespace {

uint32_t output_pixel(int32_t red, int32_t green, int32_t blue) {
  return (static_cast<uint32_t>(red) & 0xFF) | (static_cast<uint32_t>(green) & 0xFF) << 8 |
         (static_cast<uint32_t>(blue) & 0xFF) << 16;
}

void convert_rgb(const unsigned char* row, int64_t pixels, bool grey, uint32_t* line) {
  for (int64_t i = 0; i < pixels; ++i) {
    uint32_t value;
    std::memcpy(&value, row + 4 * i, sizeof value);
    value = exchange_black_white(value) & kRgbMask;
    if (grey) {
      const uint32_t red = value & 0xFF;
      const uint32_t green = value >> 8 & 0xFF;
      const uint32_t blue = value >> 16;
      if (red != green || green != blue) {
        // At most (30 + 59 + 11) x 255 / 100 = 255: always a byte.
        const uint32_t level = (30 * red + 59 * green + 11 * blue) / 100;
        value = level | level << 8 | level << 16;
      }
    }
    line[i] = value;
  }
}

void convert_indices(const unsigned char* row, int64_t pixels, const uint32_t* index_pixels, uint32_t* line) {
  for (int64_t i = 0; i < pixels; ++i) line[i] = index_pixels[row[i]];
}

void convert_bits(const unsigned char* row, int64_t pixels, uint32_t* line) {
  int64_t i = 0;
  for (int64_t word = 0; i < pixels; ++word) {
    uint32_t bits;
    std::memcpy(&bits, row + 4 * word, sizeof bits);
    if (bits == 0) {
      // A blank run of 32 pixels, the common case of a drawing.
      const int64_t end = i + 32 < pixels ? i + 32 : pixels;
      for (; i < end; ++i) line[i] = kOutputWhite;
      continue;
    }
    // The bytes in order, each from its most significant bit down.
    for (int byte = 0; byte < 4 && i < pixels; ++byte) {
      const uint32_t value = bits >> (8 * byte) & 0xFF;
      for (int bit = 7; bit >= 0 && i < pixels; --bit, ++i) line[i] = (value >> bit & 1) != 0 ? kOutputBlack : kOutputWhite;
    }
  }
}

}  // namespace

Row_Source::Row_Source(Pxm::RowReader* reader) noexcept : m_reader(reader) {
  if (m_reader != nullptr) m_buffer.setSize(4 * static_cast<size_t>(m_reader->row_width()));
  for (int index = 0; index < 256; ++index) {
    m_index_pixels[index] = output_pixel(index_rgb_table[index][0], index_rgb_table[index][1], index_rgb_table[index][2]);
  }
}

bool Row_Source::ready() const noexcept {
  return m_reader != nullptr && m_buffer.data() != nullptr && m_buffer.size() >= m_reader->row_bytes();
}

bool convert_raster_row(Row_Source& source, int32_t bits_per_pixel, int32_t grey_flag, int64_t pixels,
                        uint32_t* line) noexcept {
  Pxm::RowReader* reader = source.reader();
  if (reader == nullptr || reader->rows_left() <= 0) return false;
  if (pixels < 0 || pixels > reader->row_width()) return false;
  if (!reader->read_row(source.buffer())) return false;
  const unsigned char* row = source.buffer().data();
  switch (bits_per_pixel) {
    case 24: convert_rgb(row, pixels, grey_flag != 0, line); break;
    case 8: convert_indices(row, pixels, source.index_pixels(), line); break;
    case 1: convert_bits(row, pixels, line); break;
    default: break;
  }
  return true;
}

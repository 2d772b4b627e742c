// The row conversion: a run of one colour converted once and filled, nothing allocated per row.
#include "driver/row_conversion.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "driver/colour_table.h"
#include "driver/page_pixel.h"
#include "driver/run_conversion.h"

namespace {

uint32_t output_pixel(int32_t red, int32_t green, int32_t blue) {
  return (static_cast<uint32_t>(red) & 0xFF) | (static_cast<uint32_t>(green) & 0xFF) << 8 |
         (static_cast<uint32_t>(blue) & 0xFF) << 16;
}

// The output pixel of an RGB page pixel: black and white exchanged back, the fourth byte dropped,
// and in grey when `grey` is set.
uint32_t output_of_page_pixel(uint32_t pixel, bool grey) {
  const uint32_t value = exchange_black_white(pixel) & kRgbMask;
  if (!grey) return value;
  const uint32_t red = value & 0xFF;
  const uint32_t green = value >> 8 & 0xFF;
  const uint32_t blue = value >> 16;
  if (red == green && green == blue) return value;
  // At most (30 + 59 + 11) x 255 / 100 = 255: always a byte.
  const uint32_t level = (30 * red + 59 * green + 11 * blue) / 100;
  return level | level << 8 | level << 16;
}

// The output pixels of a row of RGB page pixels, grey off, four at a time (the last few one by
// one): the three bytes, pure black and pure white exchanged back.
void convert_rgb_pixels(const unsigned char* row, int64_t pixels, uint32_t* line) {
  int64_t k = 0;
  for (; k + 4 <= pixels; k += 4) {
    Four_Pixels rgb;
    std::memcpy(&rgb, row + 4 * k, sizeof rgb);
    rgb &= kRgbMask;
    // All bits set in the pixels that are pure black or pure white: those bytes are inverted.
    const auto exchanged = reinterpret_cast<Four_Pixels>((rgb == 0) | (rgb == kRgbMask));
    const Four_Pixels output = rgb ^ (exchanged & kRgbMask);
    std::memcpy(line + k, &output, sizeof output);
  }
  for (; k < pixels; ++k) line[k] = output_of_page_pixel(pixel_at<uint32_t>(row, k), false);
}

// Grey rows convert each run of one colour once; other rows pixel by pixel, a blank row as one fill.
void convert_rgb(const unsigned char* row, int64_t pixels, bool grey, uint32_t* line) {
  if (grey) {
    convert_runs<uint32_t>(row, pixels, line, [](uint32_t pixel) { return output_of_page_pixel(pixel, true); });
  } else if (pixels > 0 && one_colour<uint32_t>(row, pixels)) {
    fill_run(line, pixels, output_of_page_pixel(pixel_at<uint32_t>(row, 0), false));
  } else {
    convert_rgb_pixels(row, pixels, line);
  }
}

void convert_indices(const unsigned char* row, int64_t pixels, const uint32_t* index_pixels, uint32_t* line) {
  convert_runs<uint8_t>(row, pixels, line, [index_pixels](uint8_t index) { return index_pixels[index]; });
}

// The 32 pixels of word `word` of a 1-bit row, its first pixel in the most significant bit.
uint32_t word_bits(const unsigned char* row, int64_t word) {
  const unsigned char* bytes = row + 4 * word;
  return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | uint32_t{bytes[3]};
}

// The end of the run of pixels from `first` on that are all set (or all clear): the first pixel
// that differs, or `pixels`. A run may go on over any number of words.
int64_t bit_run_end(const unsigned char* row, int64_t first, int64_t pixels, bool set) {
  for (int64_t i = first; i < pixels;) {
    const int shift = static_cast<int>(i % 32);
    const uint32_t bits = word_bits(row, i / 32);
    // A bit per pixel from pixel i on, pixel i on top, set where the pixel differs; the zeros shifted
    // in at the bottom stand for no pixel and differ from nothing.
    const uint32_t differing = (set ? ~bits : bits) << shift;
    if (differing != 0) return std::min(pixels, i + std::countl_zero(differing));
    i += 32 - shift;
  }
  return pixels;
}

void convert_bits(const unsigned char* row, int64_t pixels, uint32_t* line) {
  for (int64_t i = 0; i < pixels;) {
    const bool set = ((word_bits(row, i / 32) << (i % 32)) & 0x80000000) != 0;
    const int64_t end = bit_run_end(row, i, pixels, set);
    fill_run(line + i, end - i, set ? kOutputBlack : kOutputWhite);
    i = end;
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

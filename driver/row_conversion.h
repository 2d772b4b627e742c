// The row conversion of the page job: one row of the page image at a time, read through the
// imaging library's row reader, turned into the 32-bit pixels the print module takes.
#pragma once

#include <pixmill/data_buffer.h>
#include <pixmill/row_reader.h>

#include <cstdint>
#include <memory>

// Output pixels: red in bits 0 to 7, green 8 to 15, blue 16 to 23, 0 above.
inline constexpr uint32_t kOutputWhite = 0x00FFFFFF;
inline constexpr uint32_t kOutputBlack = 0;

// The rows of the page image that the job converts: the reader, one row's data buffer, and the
// palette indices' output pixels (from index_rgb_table when the source is made).
class Row_Source {
 public:
  // Takes `reader` (null: none) and sizes the buffer to 4 x the reader's row width bytes.
  explicit Row_Source(Pxm::RowReader* reader) noexcept;
  Row_Source(const Row_Source&) = delete;
  Row_Source& operator=(const Row_Source&) = delete;

  // False when there is no reader or its row does not fit the buffer (it could not be allocated).
  bool ready() const noexcept;
  Pxm::RowReader* reader() const noexcept { return m_reader.get(); }
  Pxm::DataBuffer& buffer() noexcept { return m_buffer; }
  const uint32_t* index_pixels() const noexcept { return m_index_pixels; }

 private:
  std::unique_ptr<Pxm::RowReader> m_reader;
  Pxm::DataBuffer m_buffer;
  uint32_t m_index_pixels[256] = {};
};

// Converts the next row of `source` into `pixels` output pixels at `line`, by `bits_per_pixel`:
// 24, the page's RGB pixels with black and white exchanged back, and in grey when `grey_flag` is set
// ((30 red + 59 green + 11 blue) / 100 for a pixel whose three bytes differ); 8, palette indices
// through index_rgb_table; 1, a set bit black and a clear bit white. Any other value writes nothing.
// False, nothing written, when the reader has no further row, or `pixels` is negative or more than
// a row holds.
bool convert_raster_row(Row_Source& source, int32_t bits_per_pixel, int32_t grey_flag, int64_t pixels,
                        uint32_t* line) noexcept;

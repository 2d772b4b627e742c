// RowReader: reads the rows of a region of an Image, top row first, in the layout of row_format.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pixmill/geometry.h"
#include "pixmill/pixmill_api.h"
#include "pixmill/row_format.h"

namespace Pxm {

class DataBuffer;
class Image;

class PIXMILL_API RowReader {
 public:
  ~RowReader();
  RowReader(const RowReader&) = delete;
  RowReader& operator=(const RowReader&) = delete;

  // Rows not yet read: positive while rows remain, then 0.
  int32_t rows_left() const noexcept { return m_ran_out ? 0 : m_size.height - m_rows_read; }
  // Copies the next row into `buffer` (from its first byte, row_bytes() bytes) and moves on. False,
  // the buffer untouched and the row not used up, when no row remains or the buffer is smaller than
  // row_bytes().
  bool read_row(DataBuffer& buffer) noexcept;
  // Pixels in a row: the region's width.
  int32_t row_width() const noexcept { return m_size.width; }
  // Bytes of one row: rowBytes of the image's pixel type and the region's width.
  std::size_t row_bytes() const noexcept;

 private:
  friend class Image;
  RowReader(const Image& image, Size size, Point origin) noexcept;

  const Image& m_image;
  Size m_size;
  Point m_origin;
  int32_t m_rows_read = 0;
  bool m_ran_out = false;  // the test state ended the reader early
};

}  // namespace Pxm

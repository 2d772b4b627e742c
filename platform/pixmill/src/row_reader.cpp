// RowReader: one row of a region at a time; columns and rows outside the image read as the fill pixel.
#include <pixmill/data_buffer.h>
#include <pixmill/image.h>
#include <pixmill/row_reader.h>
#include <pixmill_stub/state.h>

#include <algorithm>
#include <cstring>

#include "band_store.h"
#include "row_pixels.h"

namespace Pxm {

// Each reader is counted in the stub state's live_row_readers while it exists, and the destructor
// takes it off again.
RowReader::RowReader(const Image& image, Size size, Point origin) noexcept
    : m_image(image), m_size(size), m_origin(origin) {
  ++pixmill_stub::state().live_row_readers;
}

RowReader::~RowReader() { --pixmill_stub::state().live_row_readers; }

std::size_t RowReader::row_bytes() const noexcept { return rowBytes(m_image.pixel_type(), m_size.width); }

bool RowReader::read_row(DataBuffer& buffer) noexcept {
  const std::size_t bytes = row_bytes();
  // When the rows are used up or the buffer cannot hold one row, nothing is written and the row
  // position does not move.
  if (rows_left() <= 0 || buffer.size() < bytes) return false;
  if (test_state::injected_failure(pixmill_stub::kReadRow)) {
    m_ran_out = true;
    return false;
  }
  const BandStore& store = *m_image.m_store;
  const PixelType type = store.type();
  unsigned char* out = buffer.data();
  // The padding bits of a 1-bit row are 0.
  if (type == PixelType::bits1) std::memset(out, 0, bytes);

  // With origin x = -3, width 10 and an image 5 wide, start is 0 and end is 5. Pixels 0 to 2 are
  // fill, image columns 0 to 4 land at 3 to 7, and 2 fill pixels go at 8 and 9.
  const int64_t y = int64_t{m_origin.y} + m_rows_read;
  const int64_t left = m_origin.x;
  const int64_t start = std::clamp<int64_t>(left, 0, store.size().width);
  const int64_t end = std::clamp<int64_t>(left + m_size.width, 0, store.size().width);
  const bool row_inside = y >= 0 && y < store.size().height;
  // A region lying wholly left or right of the image gives start >= end, and is filled the same
  // way as a row above or below it.
  if (!row_inside || start >= end) {
    fill_pixels(type, out, 0, static_cast<std::size_t>(m_size.width), store.fill());
  } else {
    fill_pixels(type, out, 0, static_cast<std::size_t>(start - left), store.fill());
    store.read_row(static_cast<int32_t>(y), static_cast<int32_t>(start), static_cast<int32_t>(end - start), out,
                   static_cast<std::size_t>(start - left));
    fill_pixels(type, out, static_cast<std::size_t>(end - left), static_cast<std::size_t>(left + m_size.width - end),
                store.fill());
  }
  ++m_rows_read;
  return true;
}

}  // namespace Pxm

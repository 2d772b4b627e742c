// Run-length coding of band rows, as a printer's raster commands do: a row that repeats the one
// before is one byte, and runs of one pixel cost a header and the pixel.
#include "band_coder.h"

#include "byte_layout.h"

namespace band_coder {

namespace {

constexpr int32_t kMostRows = 64;
constexpr int32_t kMostColumns = 65536;
constexpr uint8_t kSameRow = 'S';
constexpr uint8_t kRuns = 'R';

void encode_rect(const Rect& rect, stream_writer::Payload& payload) {
  payload.i32(rect.left);
  payload.i32(rect.top);
  payload.i32(rect.right);
  payload.i32(rect.bottom);
}

}  // namespace

bool readable(const Band& band) {
  const Rect& r = band.band;
  const int64_t width = static_cast<int64_t>(r.right) - r.left;
  const int64_t height = static_cast<int64_t>(r.bottom) - r.top;
  return r.left >= 0 && r.top >= 0 && width > 0 && width <= kMostColumns && height > 0 && height <= kMostRows &&
         band.stride > 0 && static_cast<int64_t>(band.stride) >= static_cast<int64_t>(r.right) * 4 && band.lines &&
         static_cast<int64_t>(band.page.right) - band.page.left == width &&
         static_cast<int64_t>(band.page.bottom) - band.page.top == height;
}

bool Page_Coder::follows_previous(const Band& band) const {
  if (!m_previous) return false;
  const Band& p = *m_previous;
  return band.band == p.band && band.stride == p.stride && band.argument == p.argument && band.extra == p.extra &&
         band.page.left == p.page.left && band.page.right == p.page.right && band.page.top == p.page.bottom;
}

char Page_Coder::encode(const Band& band, stream_writer::Payload& payload) {
  const char tag = follows_previous(band) ? 'b' : 'B';
  if (tag == 'B') {
    encode_rect(band.band, payload);
    payload.i32(band.stride);
    payload.i32(band.argument);
    encode_rect(band.page, payload);
    for (const int32_t value : band.extra) payload.i32(value);
  }
  const Rect& r = band.band;
  const size_t width = static_cast<size_t>(r.right - r.left);
  for (int32_t y = r.top; y < r.bottom; ++y) {
    m_row.resize(width);  // it holds the row before last after a swap
    // Local pointers: a store through the row could otherwise alias the band's fields, which
    // keeps the copy from running as one block.
    uint32_t* row = m_row.data();
    const unsigned char* line =
        band.lines + static_cast<size_t>(y) * static_cast<size_t>(band.stride) + static_cast<size_t>(r.left) * 4;
    for (size_t x = 0; x < width; ++x) row[x] = byte_layout::u32(line, x * 4);
    encode_row(payload);
  }
  m_previous = band;
  ++m_bands;
  return tag;
}

void Page_Coder::encode_row(stream_writer::Payload& payload) {
  ++m_rows;
  if (m_row == m_previous_row) {
    payload.byte(kSameRow);
    return;
  }
  payload.byte(kRuns);
  const size_t width = m_row.size();
  for (size_t i = 0; i < width;) {
    size_t repeat = 1;
    while (i + repeat < width && m_row[i + repeat] == m_row[i]) ++repeat;
    if (repeat >= 2) {
      payload.leb128(static_cast<uint32_t>((repeat - 1) << 1 | 1));
      payload.u32(m_row[i]);
      i += repeat;
      continue;
    }
    // Literal pixels up to where two equal ones begin a run.
    size_t end = i + 1;
    while (end < width && !(end + 1 < width && m_row[end] == m_row[end + 1])) ++end;
    payload.leb128(static_cast<uint32_t>((end - i - 1) << 1));
    for (size_t x = i; x < end; ++x) payload.u32(m_row[x]);
    i = end;
  }
  m_previous_row.swap(m_row);
}

}  // namespace band_coder

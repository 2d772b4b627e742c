// Run-length coding of band rows, as a printer's raster commands do: a row that repeats the one
// before is one byte, and runs of one pixel cost a header and the pixel. Rows are coded where they
// lie in the band, runs found and pixels compared eight bytes at a time.
#include "band_coder.h"

#include <cstring>

namespace band_coder {

namespace {

constexpr int32_t kMostRows = 64;
constexpr int32_t kMostColumns = 65536;
constexpr uint8_t kSameRow = 'S';
constexpr uint8_t kRuns = 'R';
// A pixel of a band is four bytes, little-endian, as the stream writes it too: it goes from the
// band to the stream as it lies.
constexpr size_t kPixelBytes = 4;

void encode_rect(const Rect& rect, stream_writer::Payload& payload) {
  payload.i32(rect.left);
  payload.i32(rect.top);
  payload.i32(rect.right);
  payload.i32(rect.bottom);
}

// Pixel i of a row as its four bytes, in the order the stream writes them.
uint32_t pixel_bytes(const unsigned char* row, size_t i) {
  uint32_t value;
  std::memcpy(&value, row + i * kPixelBytes, sizeof value);
  return value;
}

// Pixels i and i + 1 of a row as one word.
uint64_t pixel_pair(const unsigned char* row, size_t i) {
  uint64_t value;
  std::memcpy(&value, row + i * kPixelBytes, sizeof value);
  return value;
}

// The two pixels of a word, in memory order.
struct Pair {
  uint32_t first;
  uint32_t second;
};
Pair split(uint64_t word) {
  Pair pair;
  std::memcpy(&pair, &word, sizeof pair);
  return pair;
}

// The end of the run of pixels equal to `pixel` from `first` on: the first that differs, or
// `width`. Two pixels are compared at a time.
size_t run_end(const unsigned char* row, size_t first, size_t width, uint32_t pixel) {
  const Pair twice{pixel, pixel};
  uint64_t pattern;
  std::memcpy(&pattern, &twice, sizeof pattern);
  size_t i = first;
  for (; i + 2 <= width; i += 2) {
    const uint64_t pixels = pixel_pair(row, i);
    if (pixels != pattern) return split(pixels ^ pattern).first == 0 ? i + 1 : i;
  }
  return i < width && pixel_bytes(row, i) == pixel ? width : i;
}

// The end of the literal pixels from `first` on: the first pixel that begins a run of two equal
// ones, or `width`. Pixels e and e + 1 are compared with e + 1 and e + 2 at once.
size_t literal_end(const unsigned char* row, size_t first, size_t width) {
  size_t e = first;
  for (; e + 3 <= width; e += 2) {
    const Pair differing = split(pixel_pair(row, e) ^ pixel_pair(row, e + 1));
    if (differing.first == 0) return e;
    if (differing.second == 0) return e + 1;
  }
  for (; e + 1 < width; ++e) {
    if (pixel_bytes(row, e) == pixel_bytes(row, e + 1)) return e;
  }
  return width;
}

// A row as runs ('R'): a run of two or more equal pixels is its header and the pixel; literal
// pixels up to where two equal ones begin a run are their header and the pixels.
void encode_runs(const unsigned char* row, size_t width, stream_writer::Payload& payload) {
  payload.byte(kRuns);
  for (size_t i = 0; i < width;) {
    const uint32_t pixel = pixel_bytes(row, i);
    if (i + 1 < width && pixel_bytes(row, i + 1) == pixel) {
      const size_t end = run_end(row, i + 2, width, pixel);
      payload.leb128(static_cast<uint32_t>((end - i - 1) << 1 | 1));
      payload.append(row + i * kPixelBytes, kPixelBytes);
      i = end;
      continue;
    }
    const size_t end = literal_end(row, i + 1, width);
    payload.leb128(static_cast<uint32_t>((end - i - 1) << 1));
    payload.append(row + i * kPixelBytes, (end - i) * kPixelBytes);
    i = end;
  }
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
  const size_t row_bytes = width * kPixelBytes;
  const size_t stride = static_cast<size_t>(band.stride);
  // The row sent before, where it lies: the page's copy of it for the band's first row (a row of
  // another width never repeats it), then the band's own rows.
  const unsigned char* previous = m_previous_row.size() == row_bytes ? m_previous_row.data() : nullptr;
  for (int32_t y = r.top; y < r.bottom; ++y) {
    const unsigned char* row = band.lines + static_cast<size_t>(y) * stride + static_cast<size_t>(r.left) * kPixelBytes;
    ++m_rows;
    if (previous != nullptr && std::memcmp(row, previous, row_bytes) == 0) {
      payload.byte(kSameRow);  // `previous` holds this row already
      continue;
    }
    encode_runs(row, width, payload);
    previous = row;
  }
  // The buffer need not hold the band once it is coded: the next band compares with a copy.
  if (previous != m_previous_row.data()) m_previous_row.assign(previous, previous + row_bytes);
  m_previous = band;
  ++m_bands;
  return tag;
}

}  // namespace band_coder

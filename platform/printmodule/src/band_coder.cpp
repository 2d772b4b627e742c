// Run-length coding of band rows, as a printer's raster commands do: a row that repeats the one
// before is one byte, and runs of one pixel cost a header and the pixel. Rows are coded where they
// lie in the band, runs found by wide comparisons, and a row is known to repeat the one before by
// its coding.
#include "band_coder.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace band_coder {

namespace {

constexpr int32_t kMostRows = 64;
constexpr int32_t kMostColumns = 65536;
constexpr uint8_t kSameRow = 'S';
constexpr uint8_t kRuns = 'R';
// A pixel of a band is four bytes, little-endian, as the stream writes it too: it goes from the
// band to the stream as it lies.
constexpr size_t kPixelBytes = 4;
// The most bytes a pixel's share of a row's coding takes: a lone literal pixel's header (at most 3
// bytes for a count below 65536) and the pixel.
constexpr size_t kMostCodingBytes = 7;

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

// Four pixels as one vector: the search below compares sixteen pixels in four vector instructions.
using Four_Pixels = uint32_t __attribute__((vector_size(16)));

// The first pixel from `first` to `last` - 1 that differs from `pixel`, or `last`. Sixteen pixels
// are compared at a time, as four vectors, then two as a word.
size_t first_differing(const unsigned char* row, size_t first, size_t last, uint32_t pixel) {
  const Pair twice{pixel, pixel};
  uint64_t pattern;
  std::memcpy(&pattern, &twice, sizeof pattern);
  const Four_Pixels four = {pixel, pixel, pixel, pixel};
  size_t i = first;
  for (; i + 16 <= last; i += 16) {
    Four_Pixels block[4];
    std::memcpy(block, row + i * kPixelBytes, sizeof block);
    const Four_Pixels differing = (block[0] != four) | (block[1] != four) | (block[2] != four) | (block[3] != four);
    uint64_t halves[2];
    std::memcpy(halves, &differing, sizeof halves);
    if ((halves[0] | halves[1]) != 0) break;
  }
  for (; i + 2 <= last; i += 2) {
    const uint64_t pixels = pixel_pair(row, i);
    if (pixels != pattern) return split(pixels ^ pattern).first == 0 ? i + 1 : i;
  }
  return i < last && pixel_bytes(row, i) == pixel ? last : i;
}

// The end of the run of pixels equal to pixel `start`: the first that differs, or `width`. Its
// first 512 pixels are compared a few words at a time; past them the run is compared with its own
// start 1 KB at a time, so that a long run costs a few block comparisons.
size_t run_end(const unsigned char* row, size_t start, size_t width) {
  constexpr size_t kWordPixels = 512;
  constexpr size_t kBlockPixels = 256;
  const uint32_t pixel = pixel_bytes(row, start);
  size_t end = std::min(width, start + kWordPixels);
  const size_t differing = first_differing(row, start + 1, end, pixel);
  if (differing < end) return differing;
  while (end < width) {
    const size_t block = std::min(width - end, kBlockPixels);
    if (std::memcmp(row + end * kPixelBytes, row + start * kPixelBytes, block * kPixelBytes) != 0) {
      return first_differing(row, end, end + block, pixel);
    }
    end += block;
  }
  return end;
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

// A row's coding, written where room has been made for the longest: kMostCodingBytes a pixel and
// the row's tag.
class Row_Coding {
 public:
  explicit Row_Coding(unsigned char* at) : m_at(at) {}
  unsigned char* at() const { return m_at; }
  void byte(uint8_t value) { *m_at++ = value; }
  void leb128(uint32_t value) {
    while (value >= 0x80) {
      *m_at++ = static_cast<uint8_t>(value | 0x80);
      value >>= 7;
    }
    *m_at++ = static_cast<uint8_t>(value);
  }
  void pixels(const unsigned char* first, size_t count) {
    std::memcpy(m_at, first, count * kPixelBytes);
    m_at += count * kPixelBytes;
  }

 private:
  unsigned char* m_at;
};

// A row as runs ('R'): a run of two or more equal pixels is its header and the pixel; literal
// pixels up to where two equal ones begin a run are their header and the pixels.
void code_runs(const unsigned char* row, size_t width, Row_Coding& coding) {
  coding.byte(kRuns);
  for (size_t i = 0; i < width;) {
    const uint32_t pixel = pixel_bytes(row, i);
    if (i + 1 < width && pixel_bytes(row, i + 1) == pixel) {
      const size_t end = run_end(row, i, width);
      coding.leb128(static_cast<uint32_t>((end - i - 1) << 1 | 1));
      coding.pixels(row + i * kPixelBytes, 1);
      i = end;
      continue;
    }
    const size_t end = literal_end(row, i + 1, width);
    coding.leb128(static_cast<uint32_t>((end - i - 1) << 1));
    coding.pixels(row + i * kPixelBytes, end - i);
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
  const size_t stride = static_cast<size_t>(band.stride);
  const size_t most = 1 + width * kMostCodingBytes;
  if (m_coding.size() < most) m_coding.resize(most);
  for (int32_t y = r.top; y < r.bottom; ++y) {
    const unsigned char* row = band.lines + static_cast<size_t>(y) * stride + static_cast<size_t>(r.left) * kPixelBytes;
    ++m_rows;
    Row_Coding coding(m_coding.data());
    code_runs(row, width, coding);
    const auto bytes = static_cast<size_t>(coding.at() - m_coding.data());
    // Rows of the same pixels, and only they, have the same coding.
    if (bytes == m_previous_bytes && std::memcmp(m_coding.data(), m_previous_coding.data(), bytes) == 0) {
      payload.byte(kSameRow);
      continue;
    }
    payload.append(m_coding.data(), bytes);
    std::swap(m_coding, m_previous_coding);
    m_previous_bytes = bytes;
    if (m_coding.size() < most) m_coding.resize(most);
  }
  m_previous = band;
  ++m_bands;
  return tag;
}

}  // namespace band_coder

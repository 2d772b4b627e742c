// The bands of an image: runs recorded as they are written, bands turned into pixels when their
// lists grow too long, and rows read from pixels, from lists, or from played-back rows.
#include "band_store.h"

#include <algorithm>
#include <new>

#include <pixmill_stub/state.h>

#include "row_pixels.h"

namespace Pxm {

namespace {

// Bytes of the buffer that rows of a long list are played back into: a few rows of a wide page.
constexpr std::size_t kPlaybackBytes = std::size_t{1} << 20;
// A list of up to width / kColumnsPerRun runs is painted straight into each row read: looking at each
// run costs no more than filling the row. A longer list is played back.
constexpr int32_t kColumnsPerRun = 8;
// The literal bytes that a run of equal pixels must reach to be recorded as a fill run of its own
// (the whole of a putRow always is).
constexpr int32_t kFillRunBits = 256;

}  // namespace

BandStore::BandStore(PixelType type, Size size, int32_t shift, uint32_t fill) noexcept
    : m_type(type),
      m_size(size),
      m_shift(shift),
      m_mask((int32_t{1} << shift) - 1),
      m_fill(fill),
      m_row_bytes((static_cast<std::size_t>(size.width) * static_cast<std::size_t>(bitsPerPixel(type)) + 7) / 8),
      m_band_count((static_cast<std::size_t>(size.height) + static_cast<std::size_t>(m_mask)) >> shift),
      m_playback_rows(static_cast<int32_t>(
          std::clamp<std::size_t>(kPlaybackBytes / m_row_bytes, 1, std::size_t{1} << shift))) {}

std::unique_ptr<BandStore> BandStore::create(PixelType type, Size size, int32_t shift, uint32_t fill) noexcept {
  std::unique_ptr<BandStore> store(new (std::nothrow) BandStore(type, size, shift, fill));
  if (!store) return nullptr;
  store->m_bands.reset(new (std::nothrow) Band[store->m_band_count]);
  if (!store->m_bands) return nullptr;
  pixmill_stub::state().live_index_bytes += static_cast<long long>(store->m_band_count * sizeof(Band));
  return store;
}

BandStore::~BandStore() {
  if (!m_bands) return;
  drop_all(m_fill);
  pixmill_stub::state().live_index_bytes -= static_cast<long long>(m_band_count * sizeof(Band));
}

long long BandStore::run_count() const noexcept {
  long long runs = 0;
  for (std::size_t b = 0; b < m_band_count; ++b) runs += m_bands[b].list.runs();
  return runs;
}

int32_t BandStore::band_rows(std::size_t band) const noexcept {
  const int64_t top = static_cast<int64_t>(band) << m_shift;
  return static_cast<int32_t>(std::min<int64_t>(int64_t{1} << m_shift, m_size.height - top));
}

uint32_t BandStore::max_chunks(std::size_t band) const noexcept {
  return static_cast<uint32_t>(std::min<std::size_t>(band_bytes(band) / BlockPool::kChunkBytes, UINT32_MAX));
}

void BandStore::drop_all(uint32_t fill) noexcept {
  for (std::size_t b = 0; b < m_band_count; ++b) {
    Band& band = m_bands[b];
    band.list.clear(m_pool);
    if (band.pixels != nullptr) m_pool.give_block(band.pixels, band_bytes(b));
    band.pixels = nullptr;
  }
  if (m_played != nullptr) m_pool.give_block(m_played, static_cast<std::size_t>(m_playback_rows) * m_row_bytes);
  m_played = nullptr;
  m_played_band = -1;
  m_pool.drop_slabs();
  m_fill = fill;
}

uint32_t BandStore::get(int32_t x, int32_t y) const noexcept {
  const Band& band = m_bands[static_cast<std::size_t>(y >> m_shift)];
  const int32_t row = y & m_mask;
  if (band.pixels != nullptr) return pixel_value(m_type, band.pixels + static_cast<std::size_t>(row) * m_row_bytes, static_cast<std::size_t>(x));
  // The last run that covers the pixel wrote it last.
  uint32_t value = m_fill;
  band.list.for_each([&](const Run& run, const unsigned char* pixels) {
    if (!run.meets(row, x, x + 1)) return;
    value = pixels != nullptr ? pixel_value(m_type, pixels, static_cast<std::size_t>(x - run.left)) : run.value;
  });
  return value;
}

void BandStore::fill_rows(unsigned char* lines, int32_t rows) const noexcept {
  if (m_type == PixelType::bits1) {
    // Whole bytes: the bits past the last column get a value too.
    std::memset(lines, m_fill != 0 ? 0xFF : 0x00, static_cast<std::size_t>(rows) * m_row_bytes);
    return;
  }
  for (int32_t r = 0; r < rows; ++r) {
    fill_pixels(m_type, lines + static_cast<std::size_t>(r) * m_row_bytes, 0, static_cast<std::size_t>(m_size.width), m_fill);
  }
}

void BandStore::paint(const BandList& list, int32_t top, int32_t rows, int32_t first, int32_t count,
                      unsigned char* lines, std::size_t stride, std::size_t out_first) const noexcept {
  const int32_t end = first + count;
  const int32_t bottom = top + rows;
  list.for_each([&](const Run& run, const unsigned char* pixels) {
    const int32_t from = std::max(run.left, first);
    const int32_t to = std::min(run.end(), end);
    const int32_t row_from = std::max<int32_t>(run.top, top);
    const int32_t row_to = std::min(run.bottom(), bottom);
    if (from >= to || row_from >= row_to) return;
    const std::size_t at = out_first + static_cast<std::size_t>(from - first);
    const auto pixels_count = static_cast<std::size_t>(to - from);
    for (int32_t r = row_from; r < row_to; ++r) {
      unsigned char* line = lines + static_cast<std::size_t>(r - top) * stride;
      if (pixels != nullptr) {
        copy_pixels(m_type, line, at, pixels, static_cast<std::size_t>(from - run.left), pixels_count);
      } else {
        fill_pixels(m_type, line, at, pixels_count, run.value);
      }
    }
  });
}

bool BandStore::make_pixels(std::size_t band) noexcept {
  Band& target = m_bands[band];
  unsigned char* pixels = m_pool.take_block(band_bytes(band));
  if (pixels == nullptr) return false;
  const int32_t rows = band_rows(band);
  fill_rows(pixels, rows);
  paint(target.list, 0, rows, 0, m_size.width, pixels, m_row_bytes, 0);
  target.list.clear(m_pool);
  target.pixels = pixels;
  return true;
}

bool BandStore::overflow(std::size_t band, BandList::Outcome outcome, long long count) noexcept {
  if (outcome == BandList::Outcome::over_limit && make_pixels(band)) return true;
  pixmill_stub::state().unwritten_pixels += count;
  return false;
}

bool BandStore::record_fill(std::size_t band, int32_t row, int32_t left, int32_t count, uint32_t value) noexcept {
  BandList& list = m_bands[band].list;
  // Fill pixels over a band of nothing but fill pixels change nothing.
  if (list.empty() && value == m_fill) return true;
  const Run* run = nullptr;
  const BandList::Outcome outcome = list.add_fill(m_pool, max_chunks(band), row & m_mask, left, count, value, run);
  if (outcome != BandList::Outcome::done) return !overflow(band, outcome, count);
  // The last run, over the whole band, hides every run before it: the band is of one pixel value. An
  // older run extended over the whole band still lies under the runs written after it.
  if (list.last(*run) && run->left == 0 && run->count == m_size.width && run->top == 0 &&
      run->bottom() == band_rows(band)) {
    if (value == m_fill) {
      list.clear(m_pool);
    } else {
      list.keep_only(m_pool, *run);
    }
  }
  return true;
}

bool BandStore::record_literal(std::size_t band, int32_t row, int32_t left, int32_t count, const unsigned char* data,
                               std::size_t data_first) noexcept {
  if (count == 0) return true;
  int32_t recorded = 0;
  const BandList::Outcome outcome = m_bands[band].list.add_literal(m_pool, max_chunks(band), m_type, row & m_mask, left,
                                                                   count, data, data_first, recorded);
  return outcome == BandList::Outcome::done || !overflow(band, outcome, count - recorded);
}

void BandStore::put_listed(int32_t x, int32_t y, uint32_t value) noexcept {
  const auto band = static_cast<std::size_t>(y >> m_shift);
  forget_played(band);
  if (record_fill(band, y, x, 1, value)) return;
  unsigned char* line = m_bands[band].pixels + static_cast<std::size_t>(y & m_mask) * m_row_bytes;
  fill_pixels(m_type, line, static_cast<std::size_t>(x), 1, value);
}

void BandStore::put_row(int32_t row, int32_t first, int32_t count, const unsigned char* data,
                        std::size_t data_first) noexcept {
  const auto band = static_cast<std::size_t>(row >> m_shift);
  forget_played(band);
  // Runs of equal pixels long enough are recorded as fills, the pixels between them as literals.
  const int32_t fill_run = std::max(1, kFillRunBits / bitsPerPixel(m_type));
  bool listed = m_bands[band].pixels == nullptr;
  int32_t literal_from = 0;
  for (int32_t i = 0; listed && i < count;) {
    const auto length = static_cast<int32_t>(
        run_length(m_type, data, data_first + static_cast<std::size_t>(i), static_cast<std::size_t>(count - i)));
    if (length >= fill_run || length == count) {
      listed = record_literal(band, row, first + literal_from, i - literal_from, data,
                              data_first + static_cast<std::size_t>(literal_from)) &&
               record_fill(band, row, first + i, length,
                           pixel_value(m_type, data, data_first + static_cast<std::size_t>(i)));
      literal_from = i + length;
    }
    i += length;
  }
  if (listed) {
    record_literal(band, row, first + literal_from, count - literal_from, data,
                   data_first + static_cast<std::size_t>(literal_from));
    if (m_bands[band].pixels == nullptr) return;
  }
  // The band is made of pixels, or became so on the way: the whole row goes there.
  copy_pixels(m_type, m_bands[band].pixels + static_cast<std::size_t>(row & m_mask) * m_row_bytes,
              static_cast<std::size_t>(first), data, data_first, static_cast<std::size_t>(count));
}

const unsigned char* BandStore::played_row(std::size_t band, int32_t row) const noexcept {
  const bool held = m_played_band == static_cast<int64_t>(band) && row >= m_played_top &&
                    row < m_played_top + m_played_rows;
  if (!held) {
    if (m_played == nullptr) m_played = m_pool.take_block(static_cast<std::size_t>(m_playback_rows) * m_row_bytes);
    if (m_played == nullptr) return nullptr;
    m_played_top = row - row % m_playback_rows;
    m_played_rows = std::min(m_playback_rows, band_rows(band) - m_played_top);
    fill_rows(m_played, m_played_rows);
    paint(m_bands[band].list, m_played_top, m_played_rows, 0, m_size.width, m_played, m_row_bytes, 0);
    m_played_band = static_cast<int64_t>(band);
  }
  return m_played + static_cast<std::size_t>(row - m_played_top) * m_row_bytes;
}

void BandStore::read_row(int32_t row, int32_t first, int32_t count, unsigned char* out,
                         std::size_t out_first) const noexcept {
  const auto band = static_cast<std::size_t>(row >> m_shift);
  const Band& source = m_bands[band];
  const int32_t in_band = row & m_mask;
  const unsigned char* line = nullptr;
  if (source.pixels != nullptr) {
    line = source.pixels + static_cast<std::size_t>(in_band) * m_row_bytes;
  } else if (source.list.runs() > static_cast<uint32_t>(m_size.width / kColumnsPerRun)) {
    line = played_row(band, in_band);
  }
  if (line != nullptr) {
    copy_pixels(m_type, out, out_first, line, static_cast<std::size_t>(first), static_cast<std::size_t>(count));
    return;
  }
  // An empty list, a short one, or played rows that cannot be had: the row is painted here.
  fill_pixels(m_type, out, out_first, static_cast<std::size_t>(count), m_fill);
  paint(source.list, in_band, 1, first, count, out, 0, out_first);
}

}  // namespace Pxm

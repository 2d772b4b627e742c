// The bands of an image: runs recorded as they are written, bands turned into pixels through the
// scratch band when their lists grow too long, and rows read from pixels, from lists, or from the
// scratch band.
#include "band_store.h"

#include <algorithm>
#include <new>

#include <pixmill_stub/state.h>

#include "row_pixels.h"

namespace Pxm {

namespace {

// A list of up to width / kColumnsPerRun runs is painted straight into each row read: looking at each
// run costs no more than filling the row. A longer list is played back.
constexpr int32_t kColumnsPerRun = 8;
// The literal bytes that a run of equal pixels must reach to be recorded as a fill run of its own
// (the whole of a putRow always is).
constexpr int32_t kFillRunBits = 256;
// A band's list is held in the heap up to a sixteenth of the band's bytes, or this when more: the
// heap then holds at most that much a band (a sixteenth of the raw pixels on a large page) however
// it is cut up, and the few blocks above it are mapped. Lists of a dense drawing stay in the heap,
// where giving them back costs little.
constexpr std::size_t kHeapListBytes = std::size_t{64} << 10;

}  // namespace

BandStore::BandStore(PixelType type, Size size, int32_t shift, uint32_t fill) noexcept
    : m_type(type),
      m_size(size),
      m_shift(shift),
      m_mask((int32_t{1} << shift) - 1),
      m_fill(fill),
      m_row_bytes((static_cast<std::size_t>(size.width) * static_cast<std::size_t>(bitsPerPixel(type)) + 7) / 8),
      m_band_count((static_cast<std::size_t>(size.height) + static_cast<std::size_t>(m_mask)) >> shift),
      m_blocks(std::max(kHeapListBytes, band_bytes(0) / 16)) {}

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

std::size_t BandStore::list_limit(std::size_t band) const noexcept {
  return std::min<std::size_t>(band_bytes(band), UINT32_MAX);
}

// A full band: every band fits in it.
unsigned char* BandStore::scratch() const noexcept {
  if (m_scratch == nullptr) m_scratch = m_blocks.take(band_bytes(0));
  return m_scratch;
}

void BandStore::drop_all(uint32_t fill) noexcept {
  for (std::size_t b = 0; b < m_band_count; ++b) {
    Band& band = m_bands[b];
    band.list.clear(m_blocks);
    m_blocks.give(band.pixels, band_bytes(b));
    band.pixels = nullptr;
  }
  m_blocks.give(m_scratch, band_bytes(0));
  m_scratch = nullptr;
  m_played_band = -1;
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

void BandStore::make_pixels(std::size_t band) {
  Band& target = m_bands[band];
  unsigned char* played = scratch();
  if (played == nullptr) throw std::bad_alloc();
  const int32_t rows = band_rows(band);
  m_played_band = -1;
  fill_rows(played, rows);
  paint(target.list, 0, rows, 0, m_size.width, played, m_row_bytes, 0);
  const std::size_t bytes = band_bytes(band);
  unsigned char* block = target.list.take_block(m_blocks, bytes);
  if (bytes == band_bytes(0)) {
    // The played band becomes the band's pixels and the list's block the scratch band: nothing is
    // copied.
    target.pixels = played;
    m_scratch = block;
  } else {
    std::memcpy(block, played, bytes);
    target.pixels = block;
  }
}

BandStore::Form BandStore::record_fill(std::size_t band, int32_t row, int32_t left, int32_t count, uint32_t value,
                                       Fill fill) {
  BandList& list = m_bands[band].list;
  // Fill pixels over a band of nothing but fill pixels change nothing.
  if (list.empty() && value == m_fill) return Form::listed;
  const Run* run = nullptr;
  if (list.add_fill(m_blocks, list_limit(band), row & m_mask, left, count, value, run) ==
      BandList::Outcome::over_limit) {
    make_pixels(band);
    return Form::pixels;
  }
  // The last run, over the whole band, hides every run before it: the band is of one pixel value. An
  // older run extended over the whole band still lies under the runs written after it.
  if (fill == Fill::whole_write && list.last(*run) && run->left == 0 && run->count == m_size.width && run->top == 0 &&
      run->bottom() == band_rows(band)) {
    if (value == m_fill) {
      list.clear(m_blocks);
    } else {
      list.keep_only(m_blocks, *run);
    }
  }
  return Form::listed;
}

BandStore::Form BandStore::record_literal(std::size_t band, int32_t row, int32_t left, int32_t count,
                                          const unsigned char* data, std::size_t data_first) {
  if (count == 0) return Form::listed;
  if (m_bands[band].list.add_literal(m_blocks, list_limit(band), m_type, row & m_mask, left, count, data,
                                     data_first) == BandList::Outcome::over_limit) {
    make_pixels(band);
    return Form::pixels;
  }
  return Form::listed;
}

void BandStore::put_listed(int32_t x, int32_t y, uint32_t value) {
  const auto band = static_cast<std::size_t>(y >> m_shift);
  forget_played(band);
  if (record_fill(band, y, x, 1, value, Fill::whole_write) == Form::listed) return;
  unsigned char* line = m_bands[band].pixels + static_cast<std::size_t>(y & m_mask) * m_row_bytes;
  fill_pixels(m_type, line, static_cast<std::size_t>(x), 1, value);
}

BandStore::Form BandStore::record_runs(std::size_t band, int32_t row, int32_t first, int32_t count,
                                       const unsigned char* data, std::size_t data_first) {
  // A row of one pixel value, as a fill writes it, is one record, and a record that fails changes
  // nothing.
  if (run_length(m_type, data, data_first, static_cast<std::size_t>(count)) == static_cast<std::size_t>(count)) {
    return record_fill(band, row, first, count, pixel_value(m_type, data, data_first), Fill::whole_write);
  }
  BandList& list = m_bands[band].list;
  const BandList::Mark mark = list.mark();
  try {
    // Runs of equal pixels long enough are recorded as fills, the pixels between them as literals.
    const int32_t fill_run = std::max(1, kFillRunBits / bitsPerPixel(m_type));
    int32_t literal_from = 0;
    for (int32_t i = 0; i < count;) {
      const auto length = static_cast<int32_t>(
          run_length(m_type, data, data_first + static_cast<std::size_t>(i), static_cast<std::size_t>(count - i)));
      if (length >= fill_run || length == count) {
        if (record_literal(band, row, first + literal_from, i - literal_from, data,
                           data_first + static_cast<std::size_t>(literal_from)) == Form::pixels ||
            record_fill(band, row, first + i, length,
                        pixel_value(m_type, data, data_first + static_cast<std::size_t>(i)),
                        Fill::part_of_row) == Form::pixels) {
          return Form::pixels;
        }
        literal_from = i + length;
      }
      i += length;
    }
    return record_literal(band, row, first + literal_from, count - literal_from, data,
                          data_first + static_cast<std::size_t>(literal_from));
  } catch (const std::bad_alloc&) {
    // The runs of the row recorded before the failure go with it.
    list.restore(mark);
    throw;
  }
}

void BandStore::put_row(int32_t row, int32_t first, int32_t count, const unsigned char* data,
                        std::size_t data_first) {
  const auto band = static_cast<std::size_t>(row >> m_shift);
  forget_played(band);
  if (m_bands[band].pixels == nullptr && record_runs(band, row, first, count, data, data_first) == Form::listed) {
    return;
  }
  // The band is made of pixels, or became so on the way: the whole row goes there.
  copy_pixels(m_type, m_bands[band].pixels + static_cast<std::size_t>(row & m_mask) * m_row_bytes,
              static_cast<std::size_t>(first), data, data_first, static_cast<std::size_t>(count));
}

const unsigned char* BandStore::played_row(std::size_t band, int32_t row) const noexcept {
  if (m_played_band != static_cast<int64_t>(band)) {
    unsigned char* played = scratch();
    if (played == nullptr) return nullptr;
    const int32_t rows = band_rows(band);
    fill_rows(played, rows);
    paint(m_bands[band].list, 0, rows, 0, m_size.width, played, m_row_bytes, 0);
    m_played_band = static_cast<int64_t>(band);
  }
  return m_scratch + static_cast<std::size_t>(row) * m_row_bytes;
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

// The tiles of an image: allocation on the first write that differs from the fill pixel, reading
// and writing runs of a row across tiles, and dropping every tile at once.
#include "tile_store.h"

#include <algorithm>
#include <new>

#include <pixmill_stub/state.h>

#include "pixel_runs.h"

namespace Pxm {

namespace {

// Tiles are allocated as 32-bit words so that 32-bit pixels are real objects of their type.
void free_tile(unsigned char* tile) noexcept { delete[] reinterpret_cast<uint32_t*>(tile); }

}  // namespace

// With shift 4, 8-bit pixels and a 100 by 50 image: mask 15, 16-byte tile rows, 256-byte tiles,
// (50 + 15) >> 4 = 4 bands and (100 + 15) >> 4 = 7 tiles a band. 1-bit pixels give 2-byte tile
// rows.
TileStore::TileStore(PixelType type, Size size, int32_t shift, uint32_t fill) noexcept
    : m_type(type),
      m_size(size),
      m_shift(shift),
      m_mask((int32_t{1} << shift) - 1),
      m_fill(fill),
      m_tile_row_bytes((std::size_t{1} << shift) * static_cast<std::size_t>(bitsPerPixel(type)) / 8),
      m_tile_bytes(m_tile_row_bytes << shift),
      m_band_count((static_cast<std::size_t>(size.height) + static_cast<std::size_t>(m_mask)) >> shift),
      m_tiles_per_band((static_cast<std::size_t>(size.width) + static_cast<std::size_t>(m_mask)) >> shift) {}

// The store and its index of null band slots both use nothrow allocation, and either failing
// yields null. Index bytes are counted only once the index exists.
std::unique_ptr<TileStore> TileStore::create(PixelType type, Size size, int32_t shift, uint32_t fill) noexcept {
  std::unique_ptr<TileStore> store(new (std::nothrow) TileStore(type, size, shift, fill));
  if (!store) return nullptr;
  store->m_bands.reset(new (std::nothrow) unsigned char** [store->m_band_count] {});
  if (!store->m_bands) return nullptr;
  pixmill_stub::state().live_index_bytes += static_cast<long long>(store->m_band_count * sizeof(unsigned char**));
  return store;
}

TileStore::~TileStore() {
  // A store whose index was never allocated counted no index bytes, so there is nothing to release
  // or subtract.
  if (!m_bands) return;
  drop_tiles(m_fill);
  pixmill_stub::state().live_index_bytes -= static_cast<long long>(m_band_count * sizeof(unsigned char**));
}

// The index itself is kept, so the store stays usable; afterwards every pixel reads as the new
// fill until it is written again.
void TileStore::drop_tiles(uint32_t fill) noexcept {
  pixmill_stub::State& state = pixmill_stub::state();
  for (std::size_t b = 0; b < m_band_count; ++b) {
    unsigned char** band = m_bands[b];
    if (band == nullptr) continue;
    // Every slot is freed, null ones included, since deleting a null array does nothing.
    std::for_each(band, band + m_tiles_per_band, free_tile);
    delete[] band;
    m_bands[b] = nullptr;
    state.live_index_bytes -= static_cast<long long>(m_tiles_per_band * sizeof(unsigned char*));
  }
  // m_tiles is this store's share of the shared counters, so it is taken off them whole and reset.
  state.live_tiles -= m_tiles;
  state.live_tile_bytes -= m_tiles * static_cast<long long>(m_tile_bytes);
  m_tiles = 0;
  m_fill = fill;
}

unsigned char* TileStore::new_tile(int32_t x, int32_t y) noexcept {
  if (test_state::injected_failure(pixmill_stub::kTile)) return nullptr;
  pixmill_stub::State& state = pixmill_stub::state();
  // A band's slot row is made for its first tile. If the tile itself then fails, the row stays
  // allocated and remains counted.
  unsigned char**& band = m_bands[static_cast<std::size_t>(y >> m_shift)];
  if (band == nullptr) {
    band = new (std::nothrow) unsigned char* [m_tiles_per_band] {};
    if (band == nullptr) return nullptr;
    state.live_index_bytes += static_cast<long long>(m_tiles_per_band * sizeof(unsigned char*));
  }
  // The tile is sized in 32-bit words: with 1-bit pixels and shift 4, a tile is 32 bytes, which is
  // 8 words.
  auto* words = new (std::nothrow) uint32_t[m_tile_bytes / 4];
  if (words == nullptr) return nullptr;
  auto* tile = reinterpret_cast<unsigned char*>(words);
  // A new tile starts as 2^(2·shift) fill pixels (256 for shift 4), so its untouched pixels read
  // as they did before it existed.
  fill_pixels(m_type, tile, 0, std::size_t{1} << (2 * m_shift), m_fill);
  band[x >> m_shift] = tile;
  ++m_tiles;
  ++state.live_tiles;
  state.live_tile_bytes += static_cast<long long>(m_tile_bytes);
  return tile;
}

void TileStore::put_absent(int32_t x, int32_t y, uint32_t value) noexcept {
  // An absent tile already reads as the fill pixel, so writing that value needs no tile.
  if (value == m_fill) return;
  unsigned char* made = new_tile(x, y);
  if (made == nullptr) {
    ++pixmill_stub::state().unwritten_pixels;
    return;
  }
  switch (m_type) {
    case PixelType::bits1: set<PixelType::bits1>(made, x, y, value); return;
    case PixelType::bits8: set<PixelType::bits8>(made, x, y, value); return;
    case PixelType::bits32: set<PixelType::bits32>(made, x, y, value); return;
    case PixelType::none: return;
  }
}

uint32_t TileStore::get(int32_t x, int32_t y) const noexcept {
  const unsigned char* found = tile(x, y);
  if (found == nullptr) return m_fill;
  switch (m_type) {
    case PixelType::bits1:
      // A 1-bit tile row is 2^(shift - 3) bytes, most significant bit first. With shift 4, pixel
      // (13, 5) is byte 5 · 2 + 1 = 11, bit 7 - 5 = 2.
      return (found[(static_cast<std::size_t>(y & m_mask) << (m_shift - 3)) + ((x & m_mask) >> 3)] >> (7 - (x & 7))) & 1;
    case PixelType::bits8:
      return found[offset(x, y)];
    case PixelType::bits32:
      return reinterpret_cast<const uint32_t*>(found)[offset(x, y)];
    case PixelType::none:
      break;
  }
  return 0;
}

void TileStore::put_row(int32_t row, int32_t first, int32_t count, const unsigned char* data,
                        std::size_t data_first) noexcept {
  const int32_t end = first + count;
  for (int32_t x = first; x < end;) {
    const int32_t in_tile = x & m_mask;
    // Runs end at tile edges: with shift 4, first 10 and count 30 give runs of 6, 16 and 8 pixels.
    const int32_t run = std::min(m_mask + 1 - in_tile, end - x);
    unsigned char* target = tile(x, row);
    // A run of fill pixels over an absent tile changes nothing and costs nothing.
    if (target == nullptr && !pixels_all(m_type, data, data_first, static_cast<std::size_t>(run), m_fill)) {
      // When no tile can be made, the run's pixels are counted as unwritten and skipped; the data
      // position still advances below.
      target = new_tile(x, row);
      if (target == nullptr) pixmill_stub::state().unwritten_pixels += run;
    }
    if (target != nullptr) {
      copy_pixels(m_type, tile_row(target, row), static_cast<std::size_t>(in_tile), data, data_first,
                  static_cast<std::size_t>(run));
    }
    x += run;
    data_first += static_cast<std::size_t>(run);
  }
}

void TileStore::read_row(int32_t row, int32_t first, int32_t count, unsigned char* out,
                         std::size_t out_first) const noexcept {
  const int32_t end = first + count;
  for (int32_t x = first; x < end;) {
    const int32_t in_tile = x & m_mask;
    const int32_t run = std::min(m_mask + 1 - in_tile, end - x);
    unsigned char* source = tile(x, row);
    if (source != nullptr) {
      copy_pixels(m_type, out, out_first, tile_row(source, row), static_cast<std::size_t>(in_tile),
                  static_cast<std::size_t>(run));
    } else {
      // An absent tile supplies fill pixels, so a row reads the same whether or not its tiles
      // exist.
      fill_pixels(m_type, out, out_first, static_cast<std::size_t>(run), m_fill);
    }
    x += run;
    out_first += static_cast<std::size_t>(run);
  }
}

}  // namespace Pxm

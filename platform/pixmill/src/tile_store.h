// TileStore: the pixels of one image in square tiles of 2^shift pixels. The index holds one slot per
// band (a row of tiles); a band's row of tile slots and each tile are allocated on the first write of
// a pixel other than the fill pixel, so an untouched image costs its index only.
// Callers pass positions inside the image and values that fit the pixel type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include <pixmill/geometry.h>
#include <pixmill/row_format.h>

namespace Pxm {

class TileStore {
 public:
  // Null when the index cannot be allocated.
  static std::unique_ptr<TileStore> create(PixelType type, Size size, int32_t shift, uint32_t fill) noexcept;
  ~TileStore();
  TileStore(const TileStore&) = delete;
  TileStore& operator=(const TileStore&) = delete;

  PixelType type() const noexcept { return m_type; }
  Size size() const noexcept { return m_size; }
  uint32_t fill() const noexcept { return m_fill; }
  long long tile_count() const noexcept { return m_tiles; }
  bool contains(int32_t x, int32_t y) const noexcept {
    return static_cast<uint32_t>(x) < static_cast<uint32_t>(m_size.width) &&
           static_cast<uint32_t>(y) < static_cast<uint32_t>(m_size.height);
  }

  uint32_t get(int32_t x, int32_t y) const noexcept;
  // Pixel (x, y) of an image of kType becomes `value`. A tile that exists is written inline; the
  // rest goes out of line, so that the common case saves no registers.
  template <PixelType kType>
  void put(int32_t x, int32_t y, uint32_t value) noexcept {
    if (unsigned char* found = tile(x, y)) {
      set<kType>(found, x, y, value);
    } else {
      put_absent(x, y, value);
    }
  }

  // Pixels first to first + count - 1 of `row` become pixels data_first onwards of `data`.
  void put_row(int32_t row, int32_t first, int32_t count, const unsigned char* data, std::size_t data_first) noexcept;
  // Pixels first to first + count - 1 of `row` become pixels out_first onwards of `out`.
  void read_row(int32_t row, int32_t first, int32_t count, unsigned char* out, std::size_t out_first) const noexcept;

  // Every tile goes; `fill` is the new fill pixel.
  void drop_tiles(uint32_t fill) noexcept;

 private:
  TileStore(PixelType type, Size size, int32_t shift, uint32_t fill) noexcept;

  unsigned char* tile(int32_t x, int32_t y) const noexcept {
    unsigned char** band = m_bands[static_cast<std::size_t>(y >> m_shift)];
    return band != nullptr ? band[x >> m_shift] : nullptr;
  }
  // A new tile of fill pixels for (x, y); null when it cannot be allocated.
  unsigned char* new_tile(int32_t x, int32_t y) noexcept;
  // Pixel (x, y), whose tile is absent, becomes `value`: nothing to do for the fill pixel; else a new
  // tile, or the pixel counted as unwritten when none can be allocated.
  void put_absent(int32_t x, int32_t y, uint32_t value) noexcept;

  template <PixelType kType>
  void set(unsigned char* found, int32_t x, int32_t y, uint32_t value) const noexcept {
    if constexpr (kType == PixelType::bits1) {
      unsigned char& byte = found[(static_cast<std::size_t>(y & m_mask) << (m_shift - 3)) + ((x & m_mask) >> 3)];
      const auto mask = static_cast<unsigned char>(0x80u >> (x & 7));
      byte = value != 0 ? (byte | mask) : (byte & static_cast<unsigned char>(~mask));
    } else if constexpr (kType == PixelType::bits8) {
      found[offset(x, y)] = static_cast<unsigned char>(value);
    } else {
      reinterpret_cast<uint32_t*>(found)[offset(x, y)] = value;
    }
  }
  // Index of pixel (x, y) within its tile, in pixels.
  std::size_t offset(int32_t x, int32_t y) const noexcept {
    return (static_cast<std::size_t>(y & m_mask) << m_shift) + static_cast<std::size_t>(x & m_mask);
  }
  unsigned char* tile_row(unsigned char* tile, int32_t y) const noexcept {
    return tile + static_cast<std::size_t>(y & m_mask) * m_tile_row_bytes;
  }

  PixelType m_type;
  Size m_size;
  int32_t m_shift;
  int32_t m_mask;
  uint32_t m_fill;
  std::size_t m_tile_row_bytes;
  std::size_t m_tile_bytes;
  std::size_t m_band_count;
  std::size_t m_tiles_per_band;
  std::unique_ptr<unsigned char**[]> m_bands;
  long long m_tiles = 0;
};

}  // namespace Pxm

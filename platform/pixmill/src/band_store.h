// BandStore: the pixels of one image in bands of 2^shift rows. A band holds nothing (every pixel is
// the fill pixel), the list of runs written into it (BandList), or, once that list would take more
// memory than the band's pixels, the pixels themselves, in the list's own block. A band turns into
// pixels by being played back into the image's one scratch band and copied into its block; the
// scratch band also serves the reads of a band with a long list, played back whole, until the band
// is written again. So the image holds no more than its pixels and one band more.
// Callers pass positions inside the image and values that fit the pixel type. A write throws
// std::bad_alloc when a block it needs cannot be had; the image is then as it was before the write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include <pixmill/geometry.h>
#include <pixmill/row_format.h>

#include "band_list.h"
#include "blocks.h"

namespace Pxm {

class BandStore {
 public:
  // What a band is after a write was recorded: still a list, or now its pixels (where the rest of
  // the write goes).
  enum class Form { listed, pixels };

  // Null when the band index cannot be allocated.
  static std::unique_ptr<BandStore> create(PixelType type, Size size, int32_t shift, uint32_t fill) noexcept;
  ~BandStore();
  BandStore(const BandStore&) = delete;
  BandStore& operator=(const BandStore&) = delete;

  PixelType type() const noexcept { return m_type; }
  Size size() const noexcept { return m_size; }
  uint32_t fill() const noexcept { return m_fill; }
  long long block_count() const noexcept { return m_blocks.count(); }
  long long run_count() const noexcept;
  bool contains(int32_t x, int32_t y) const noexcept {
    return static_cast<uint32_t>(x) < static_cast<uint32_t>(m_size.width) &&
           static_cast<uint32_t>(y) < static_cast<uint32_t>(m_size.height);
  }

  uint32_t get(int32_t x, int32_t y) const noexcept;
  // Pixel (x, y) of an image of kType becomes `value`. A band of pixels is written inline; a list
  // goes out of line, so that the common case saves no registers.
  template <PixelType kType>
  void put(int32_t x, int32_t y, uint32_t value) {
    const Band& band = m_bands[static_cast<std::size_t>(y >> m_shift)];
    if (band.pixels != nullptr) {
      set<kType>(band.pixels + static_cast<std::size_t>(y & m_mask) * m_row_bytes, x, value);
    } else {
      put_listed(x, y, value);
    }
  }

  // Pixels first to first + count - 1 of `row` become pixels data_first onwards of `data`. Like put,
  // throws std::bad_alloc, the band as it was, when a block it needs cannot be had.
  void put_row(int32_t row, int32_t first, int32_t count, const unsigned char* data, std::size_t data_first);
  // Pixels first to first + count - 1 of `row` become pixels out_first onwards of `out`.
  void read_row(int32_t row, int32_t first, int32_t count, unsigned char* out, std::size_t out_first) const noexcept;

  // Every band is emptied and every block freed; `fill` is the new fill pixel.
  void drop_all(uint32_t fill) noexcept;

 private:
  struct Band {
    BandList list;
    unsigned char* pixels = nullptr;  // the band's rows, m_row_bytes each; null while it has a list
  };

  BandStore(PixelType type, Size size, int32_t shift, uint32_t fill) noexcept;

  template <PixelType kType>
  static void set(unsigned char* line, int32_t x, uint32_t value) noexcept {
    if constexpr (kType == PixelType::bits1) {
      unsigned char& byte = line[x >> 3];
      const auto mask = static_cast<unsigned char>(0x80u >> (x & 7));
      byte = value != 0 ? (byte | mask) : (byte & static_cast<unsigned char>(~mask));
    } else if constexpr (kType == PixelType::bits8) {
      line[x] = static_cast<unsigned char>(value);
    } else {
      std::memcpy(line + static_cast<std::size_t>(x) * 4, &value, 4);
    }
  }

  int32_t band_rows(std::size_t band) const noexcept;
  std::size_t band_bytes(std::size_t band) const noexcept { return static_cast<std::size_t>(band_rows(band)) * m_row_bytes; }
  // Bytes a band's list may take: no more than the band's pixels (offsets within it fit 32 bits).
  std::size_t list_limit(std::size_t band) const noexcept;

  // Pixel (x, y) of a band with a list becomes `value`.
  void put_listed(int32_t x, int32_t y, uint32_t value);
  // Whether a fill is a write of its own (a pixel, a row of one value) or one run of a row of several.
  enum class Fill { whole_write, part_of_row };
  // Columns left to left + count - 1 of `row`, in a band with a list, become `value`, or the band
  // turned into pixels instead (the caller writes there). A whole write whose run, the list's last,
  // covers the whole band ends every run before it; a part of a row never does: the row's later runs
  // follow it, and the row must stay able to be taken back whole.
  Form record_fill(std::size_t band, int32_t row, int32_t left, int32_t count, uint32_t value, Fill fill);
  // The same for the pixels of `data` from data_first on.
  Form record_literal(std::size_t band, int32_t row, int32_t left, int32_t count, const unsigned char* data,
                      std::size_t data_first);
  // Pixels first to first + count - 1 of `row` of a band with a list become pixels data_first onwards
  // of `data`, as runs; or the band turned into pixels on the way (the caller writes the row there).
  // On a failure the list is as it was before the row.
  Form record_runs(std::size_t band, int32_t row, int32_t first, int32_t count, const unsigned char* data,
                   std::size_t data_first);
  // The band's list becomes its pixels. Throws std::bad_alloc, nothing changed, when the scratch
  // band or the band's block cannot be had.
  void make_pixels(std::size_t band);
  // The scratch band; null when it cannot be had.
  unsigned char* scratch() const noexcept;
  // `rows` rows of fill pixels at `lines`, m_row_bytes apart.
  void fill_rows(unsigned char* lines, int32_t rows) const noexcept;
  // Paints the runs of `list` over band rows top to top + rows - 1, columns first to first + count - 1:
  // into the rows at `lines`, `stride` bytes apart, from pixel out_first on.
  void paint(const BandList& list, int32_t top, int32_t rows, int32_t first, int32_t count, unsigned char* lines,
             std::size_t stride, std::size_t out_first) const noexcept;
  // Row `row` of a band with a long list, played back; null when the scratch band cannot be had.
  const unsigned char* played_row(std::size_t band, int32_t row) const noexcept;
  // A write to `band` outdates its played rows.
  void forget_played(std::size_t band) noexcept {
    if (m_played_band == static_cast<int64_t>(band)) m_played_band = -1;
  }

  PixelType m_type;
  Size m_size;
  int32_t m_shift;
  int32_t m_mask;
  uint32_t m_fill;
  std::size_t m_row_bytes;  // a row of a band's pixels: rowBytes but whole bytes for 1 bit
  std::size_t m_band_count;
  std::unique_ptr<Band[]> m_bands;
  // The scratch band is allocated on the first write or read that needs it; const reads play a band
  // back into it.
  mutable Blocks m_blocks;  // after the members that give a band's bytes
  mutable unsigned char* m_scratch = nullptr;
  mutable int64_t m_played_band = -1;  // the band whose rows the scratch band holds; -1 for none
};

}  // namespace Pxm

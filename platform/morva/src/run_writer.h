// Run_Writer: hands runs of one renderer row to the image action of the renderer's colour system,
// clipped to the renderer's window and the rendition's clipping contours. What the standard
// rasterisers share.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "clip_intervals.h"
#include "kept_palette_match.h"
#include "morva/kt_renderer_data.h"
#include "morva/kt_rendition.h"

// A pixel in the colour system's form: a palette index (0), a host colour, blue lowest (1), a bit
// (2); or none for a transparent pixel.
inline constexpr int64_t kTransparent = -1;

class Run_Writer {
 public:
  // Reads the renderer's colour system, window and bitonal format and takes the clip of the
  // rendition's contour set (kept while the writer lives). Throws std::invalid_argument for a null
  // renderer or a colour system outside 0 to 2.
  Run_Writer(const KT_Renderer_Data* renderer, const KT_Rendition* rendition);

  int32_t color_system() const noexcept { return m_color_system; }
  // The window's last column and row: renderer positions 0 to these are drawn.
  int64_t last_x() const noexcept { return m_last_x; }
  int64_t last_y() const noexcept { return m_last_y; }

  // The colour-system form of a host colour (blue lowest): its palette index is `index` in
  // colour system 0, the colour itself in 1, its bit by the bitonal format in 2.
  int64_t pixel_of(uint32_t color, uint8_t index) const noexcept;
  // The colour-system form of a host colour in colour system 0 takes the device palette's nearest
  // entry. Throws std::invalid_argument when the renderer has no palette.
  int64_t pixel_of_color(uint32_t color);
  // The kept matcher of the device palette, for the many colours of an image. Throws
  // std::invalid_argument when the renderer has no palette.
  Kept_Palette_Match device_palette_match() const;

  // Pixels x0 to x1 of row y, all `pixel`.
  void fill(int64_t y, int64_t x0, int64_t x1, int64_t pixel);
  // Pixels x0 to x1 of row y, pixel x being `pixel_at(x)`; transparent ones are skipped.
  template <class Pixel_At>
  void draw(int64_t y, int64_t x0, int64_t x1, Pixel_At&& pixel_at) {
    m_constant_count = 0;
    for_each_piece(y, x0, x1, [&](int64_t from, int64_t to) {
      reserve_row(to - from + 1);
      int64_t run = from;
      for (int64_t x = from; x <= to; ++x) {
        const int64_t pixel = pixel_at(x);
        if (pixel == kTransparent) {
          flush(y, run, x - 1);
          run = x + 1;
        } else {
          put(x - run, pixel);
        }
      }
      flush(y, run, to);
    });
  }

 private:
  // Calls piece(from, to) for each part of columns x0 to x1 of row y that the window and the
  // contours keep.
  template <class Piece>
  void for_each_piece(int64_t y, int64_t x0, int64_t x1, Piece&& piece) {
    if (y < 0 || y > m_last_y) return;
    const int64_t from = x0 < 0 ? 0 : x0;
    const int64_t to = x1 > m_last_x ? m_last_x : x1;
    if (from > to) return;
    if (!m_row_clip) {
      piece(from, to);
      return;
    }
    if (y != m_clip_row) {
      m_row_clip->runs(y, 0, m_last_x, m_clip_runs);
      m_clip_row = y;
    }
    for (const Column_Run& run : m_clip_runs) {
      if (run.second < from) continue;
      if (run.first > to) break;
      piece(run.first < from ? from : run.first, run.second > to ? to : run.second);
    }
  }
  // Makes room in the row buffer for `count` pixels.
  void reserve_row(int64_t count);
  // Stores pixel k of the run being gathered; the row buffer has room for it.
  void put(int64_t k, int64_t pixel) noexcept {
    switch (m_color_system) {
      case 0:
        m_row[k] = static_cast<uint8_t>(pixel);
        break;
      case 1: {
        uint8_t* out = m_row.data() + 4 * k;
        out[0] = pixel & 0xFF;
        out[1] = (pixel >> 8) & 0xFF;
        out[2] = (pixel >> 16) & 0xFF;
        out[3] = (pixel >> 24) & 0xFF;
        break;
      }
      default: {
        const uint8_t bit = static_cast<uint8_t>(0x80 >> (k % 8));
        m_row[k / 8] = pixel != 0 ? (m_row[k / 8] | bit) : (m_row[k / 8] & ~bit);
        break;
      }
    }
  }
  // Hands the gathered pixels of columns from to `to` of row y to the image action.
  void flush(int64_t y, int64_t from, int64_t to);

  const KT_Renderer_Data& m_renderer;
  const KT_Rendition* m_rendition;
  int32_t m_color_system;
  int64_t m_last_x;
  int64_t m_last_y;
  KT_Bitonal_Format m_format;
  std::shared_ptr<Row_Clip> m_row_clip;  // of the rendition's contour set, when it has one
  int64_t m_clip_row = -1;
  std::vector<Column_Run> m_clip_runs;
  // One row of the window in the colour system's layout, and the last colour matched to the palette.
  std::vector<uint8_t> m_row;
  int64_t m_constant_pixel = kTransparent;  // the row buffer's first m_constant_count pixels are this
  int64_t m_constant_count = 0;
  uint32_t m_matched_color = 0;
  int64_t m_matched_index = -1;
};

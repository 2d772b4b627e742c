// The colours of rows matched to a palette a band of rows at a time, on several processors when
// they are many: the one path of an image's own pixels and of an image source's strips.
#pragma once

#include <cstdint>
#include <functional>

#include "palette_match.h"

// What a row's conversion asks for a colour's nearest entry (as Palette_Match::nearest answers):
// on the calling thread the matcher itself, on several threads its worked-out cells.
class Colour_Match {
 public:
  int nearest(uint32_t rgb) const { return m_cells != nullptr ? m_cells->nearest(rgb) : m_match->nearest(rgb); }

 private:
  friend class Banded_Match;
  Palette_Match* m_match = nullptr;
  const Worked_Out_Cells* m_cells = nullptr;
};

// The steps of matching `rows` rows of `columns` colours, a band of rows at a time. A band's rows
// are those from `first`, `count` of them; a row's place is its place in its band.
class Banded_Match {
 public:
  // Readies the colours of a band's rows, on the calling thread, before they are converted.
  using Read = std::function<void(int64_t first, int64_t count)>;
  // Converts row `row`, at `place` in its band, asking `colours`: on any thread, allocating nothing.
  using Convert = std::function<void(int64_t row, int64_t place, const Colour_Match& colours)>;
  // Takes a band's converted rows, on the calling thread.
  using Write = std::function<void(int64_t first, int64_t count)>;

  // Rows of `columns` colours against `match` (null: nothing is matched).
  Banded_Match(Palette_Match* match, int64_t rows, int64_t columns);

  // The most rows a band holds, for the buffers of the steps.
  int64_t band_rows() const noexcept { return m_band_rows; }

  // Every band in turn: read (when given), its rows converted, write (when given). From
  // kSharedFrom colours to match, every cell of the matcher is worked out first and the rows are
  // converted on several processors.
  void run(const Read& read, const Convert& convert, const Write& write);

 private:
  Palette_Match* m_match;
  int64_t m_rows;
  int64_t m_columns;
  int64_t m_band_rows;
};

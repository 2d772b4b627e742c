// Palette_Match: the entry of a palette nearest to a colour, answered through a grid of colours
// that lists, per cell, the few entries that can be nearest to a colour of the cell, so that a
// colour costs a look at those rather than a search of the palette. Worked_Out_Cells: that grid
// once every cell is worked out, which any number of threads may read at once.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

// Every cell of a palette's grid with its candidates, read only: a Palette_Match hands it out once
// it has worked out every cell, so no lookup can meet a cell that is not.
class Worked_Out_Cells {
 public:
  // The entry nearest to `rgb` (red lowest, then green, blue; the fourth byte is not read): the
  // least squared distance, the lowest entry on a tie.
  int nearest(uint32_t rgb) const { return nearest_of(m_cells[cell_of(rgb)], rgb); }

 private:
  friend class Palette_Match;
  Worked_Out_Cells() = default;

  // A cell spans 8 values of each channel: 32 x 32 x 32 cells.
  static constexpr std::size_t kCellCount = 32 * 32 * 32;
  // A worked-out cell's word: the place of its first candidate in m_candidates above kCountBits
  // bits of their number (1 or more). A cell not worked out has a number of 0.
  static constexpr int kCountBits = 9;
  static constexpr uint32_t kCountMask = (1u << kCountBits) - 1;

  // The cell of a colour: the top five bits of red, green and blue, red lowest.
  static uint32_t cell_of(uint32_t rgb) { return (rgb & 0xF8) >> 3 | (rgb & 0xF800) >> 6 | (rgb & 0xF80000) >> 9; }
  // Squared distance between an entry (red, green, blue, index from the lowest byte) and a colour,
  // above the entry's index: the least of these is the nearest entry, the lowest on a tie.
  static uint32_t ranked(uint32_t entry, uint32_t rgb) {
    const int dr = static_cast<int>(entry & 0xFF) - static_cast<int>(rgb & 0xFF);
    const int dg = static_cast<int>(entry >> 8 & 0xFF) - static_cast<int>(rgb >> 8 & 0xFF);
    const int db = static_cast<int>(entry >> 16 & 0xFF) - static_cast<int>(rgb >> 16 & 0xFF);
    return static_cast<uint32_t>(dr * dr + dg * dg + db * db) << 8 | entry >> 24;
  }
  // The nearest of the entries first to end.
  static int nearest_among(const uint32_t* first, const uint32_t* end, uint32_t rgb) {
    uint32_t best = ranked(*first, rgb);
    while (++first != end) best = std::min(best, ranked(*first, rgb));
    return static_cast<int>(best & 0xFF);
  }
  // The nearest of the candidates of a worked-out cell's word.
  int nearest_of(uint32_t word, uint32_t rgb) const {
    const uint32_t* first = m_candidates.data() + (word >> kCountBits);
    return nearest_among(first, first + (word & kCountMask), rgb);
  }

  std::vector<uint32_t> m_cells;
  // The cells' candidates, a cell's by index: a few a cell for palettes spread over the colours, at
  // most 256 a cell (8 Mi, 32 MiB, in all) for a palette whose entries are all as near to each cell.
  std::vector<uint32_t> m_candidates;
};

class Palette_Match {
 public:
  // Matches against the first `entries` entries (three bytes red, green, blue each; 1 to 256) of
  // `palette`, never answering `skip` while another entry remains (-1: none skipped). The cells
  // worked out are forgotten when the palette's colours, entries or skip differ from the last ones.
  void use(const uint8_t* palette, int entries, int skip);
  // Whether use was last given these.
  bool uses(const uint8_t* palette, int entries, int skip) const;

  // The entry nearest to `rgb`, as Worked_Out_Cells::nearest answers. Only after use. The first
  // colour met of a block of 2 x 2 x 2 cells is searched for among all the entries; its cells are
  // worked out as the block is met again, so that a few colours scattered over the grid (a small
  // image) cost no more than that search.
  int nearest(uint32_t rgb) {
    const uint32_t cell = Worked_Out_Cells::cell_of(rgb);
    const uint32_t word = m_grid.m_cells[cell];
    return (word & Worked_Out_Cells::kCountMask) != 0 ? m_grid.nearest_of(word, rgb) : nearest_new(cell, rgb);
  }

  // Works out every cell not yet worked out and answers the grid. Only after use; the answer stays
  // valid until the next use.
  const Worked_Out_Cells& all_cells();

 private:
  // Blocks of 2 x 2 x 2 cells: 16 x 16 x 16.
  static constexpr std::size_t kBlockCount = 16 * 16 * 16;
  static constexpr int kCellSide = 8;

  // nearest for a colour of `cell`, which is not worked out.
  int nearest_new(uint32_t cell, uint32_t rgb);
  // Works out the candidates of `cell` and appends them to the grid's.
  void work_out(uint32_t cell);
  // The block of a cell.
  static uint32_t block_of(uint32_t cell);
  // The entries that can be nearest to a colour of block `block` (side 16), worked out once.
  const std::vector<uint32_t>& block_entries(uint32_t block);

  std::vector<uint8_t> m_palette;
  int m_skip = -1;
  // The entries that can be answered, by index (red, green, blue, index from the lowest byte): each
  // colour once, with its lowest index; only the skipped entry when no other is left.
  std::vector<uint32_t> m_entries;
  // Per block of 2 x 2 x 2 cells, the entries that can be nearest to one of its colours, worked out
  // when a cell of the block is first worked out (empty until then): a cell's candidates are among
  // them. Whether a colour of the block was met.
  std::vector<std::vector<uint32_t>> m_blocks;
  std::vector<bool> m_blocks_met;
  Worked_Out_Cells m_grid;
  bool m_all_worked_out = false;
};

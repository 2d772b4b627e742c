// Palette_Match: the entry of an image request's palette nearest to a colour, answered through a
// grid of colours that lists, per cell, the few entries that can be nearest to a colour of the
// cell, so that a colour costs a look at those rather than a search of the palette.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

class Palette_Match {
 public:
  // Matches against the first `entries` entries (three bytes red, green, blue each; 1 to 256) of
  // `palette`, never answering `skip` while another entry remains (-1: none skipped). The cells
  // worked out are forgotten when the palette's colours, entries or skip differ from the last ones.
  void use(const uint8_t* palette, int entries, int skip);

  // The entry nearest to `rgb` (red lowest, then green, blue; the fourth byte is not read): the
  // least squared distance, the lowest entry on a tie. Only after use.
  int nearest(uint32_t rgb) {
    const uint32_t cell = cell_of(rgb);
    if (m_cells[cell] == kUnknown) candidates_of(cell);
    return known_nearest(rgb);
  }

  // Works out every cell, so that known_nearest answers any colour.
  void work_out_all();
  // As nearest, without working out a cell: only after work_out_all, and then from several threads
  // at once.
  int known_nearest(uint32_t rgb) const {
    const uint32_t list = m_cells[cell_of(rgb)];
    const uint32_t* candidate = m_candidates.data() + (list >> kCountBits);
    const uint32_t* const end = candidate + (list & kCountMask);
    // The least of distance and index together: the least distance, then the lowest index.
    uint32_t best = distance(*candidate, rgb) << 8 | *candidate >> 24;
    while (++candidate != end) best = std::min(best, distance(*candidate, rgb) << 8 | *candidate >> 24);
    return static_cast<int>(best & 0xFF);
  }

 private:
  // A cell spans 8 values of each channel: 32 x 32 x 32 cells, each in a block of 2 x 2 x 2.
  static constexpr int kCellSide = 8;
  static constexpr std::size_t kCellCount = 32 * 32 * 32;
  static constexpr std::size_t kBlockCount = 16 * 16 * 16;
  // A cell's candidates: the first's place in m_candidates above kCountBits bits of their number.
  static constexpr int kCountBits = 9;
  static constexpr uint32_t kCountMask = (1u << kCountBits) - 1;
  static constexpr uint32_t kUnknown = 0;  // no cell has no candidate

  // The cell of a colour: the top five bits of red, green and blue, red lowest.
  static uint32_t cell_of(uint32_t rgb) { return (rgb & 0xF8) >> 3 | (rgb & 0xF800) >> 6 | (rgb & 0xF80000) >> 9; }
  // Squared distance between a candidate (red, green, blue, index from the lowest byte) and a colour.
  static uint32_t distance(uint32_t candidate, uint32_t rgb) {
    const int dr = static_cast<int>(candidate & 0xFF) - static_cast<int>(rgb & 0xFF);
    const int dg = static_cast<int>(candidate >> 8 & 0xFF) - static_cast<int>(rgb >> 8 & 0xFF);
    const int db = static_cast<int>(candidate >> 16 & 0xFF) - static_cast<int>(rgb >> 16 & 0xFF);
    return static_cast<uint32_t>(dr * dr + dg * dg + db * db);
  }

  // Works out the candidates of `cell` and appends them to m_candidates.
  void candidates_of(uint32_t cell);
  // The entries that can be nearest to a colour of block `block` (side 16), worked out once.
  const std::vector<uint32_t>& block_entries(uint32_t block);

  std::vector<uint8_t> m_palette;
  int m_skip = -1;
  // The entries that can be answered, by index (red, green, blue, index from the lowest byte): each
  // colour once, with its lowest index; only the skipped entry when no other is left.
  std::vector<uint32_t> m_entries;
  // Per block of 2 x 2 x 2 cells, the entries that can be nearest to one of its colours, worked out
  // when a cell of the block is first met (empty until then): a cell's candidates are among them.
  std::vector<std::vector<uint32_t>> m_blocks;
  std::vector<uint32_t> m_cells;  // kUnknown until a colour of the cell is matched
  // The cells' candidates, a cell's by index: a few a cell for palettes spread over the colours, at
  // most 256 a cell (8 Mi, 32 MiB, in all) for a palette whose entries are all as near to each cell.
  std::vector<uint32_t> m_candidates;
};

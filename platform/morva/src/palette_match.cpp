// Matching colours to a palette: the candidate entries of each cell of a colour grid, worked out
// when the coarser block around the cell is met again, from the block's.
#include "palette_match.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

uint32_t entry_word(const uint8_t* color, int index) {
  return color[0] | uint32_t{color[1]} << 8 | uint32_t{color[2]} << 16 | static_cast<uint32_t>(index) << 24;
}
int channel(uint32_t entry, int c) { return static_cast<int>(entry >> 8 * c & 0xFF); }

// The least and the greatest squared distance from a value to the values low to low + side - 1.
int least_square(int value, int low, int side) {
  const int d = value < low ? low - value : value > low + side - 1 ? value - (low + side - 1) : 0;
  return d * d;
}
int greatest_square(int value, int low, int side) {
  const int d = std::max(value > low ? value - low : low - value,
                         value > low + side - 1 ? value - (low + side - 1) : low + side - 1 - value);
  return d * d;
}

// Of `entries`, in their order, those that can be nearest to a colour of the cube of `side` values
// a channel from `low`: every colour of the cube lies within `reach` of some entry, so its nearest
// entry, and every entry as near, lies no further than `reach` from the cube. The entries of a
// cube are among those of any cube around it (it is nearer to each, and its reach no greater), so
// a cube's entries can be picked from those of the cube around it.
template <class Take>
void pick(const std::vector<uint32_t>& entries, const int low[3], int side, Take&& take) {
  int reach = std::numeric_limits<int>::max();
  for (const uint32_t entry : entries) {
    int greatest = 0;
    for (int c = 0; c < 3; ++c) greatest += greatest_square(channel(entry, c), low[c], side);
    reach = std::min(reach, greatest);
  }
  for (const uint32_t entry : entries) {
    int least = 0;
    for (int c = 0; c < 3; ++c) least += least_square(channel(entry, c), low[c], side);
    if (least <= reach) take(entry);
  }
}

}  // namespace

bool Palette_Match::uses(const uint8_t* palette, int entries, int skip) const {
  return !m_entries.empty() && skip == m_skip && m_palette.size() == static_cast<std::size_t>(entries) * 3 &&
         std::equal(m_palette.begin(), m_palette.end(), palette);
}

void Palette_Match::use(const uint8_t* palette, int entries, int skip) {
  if (uses(palette, entries, skip)) return;
  m_palette.assign(palette, palette + static_cast<std::size_t>(entries) * 3);
  m_skip = skip;
  m_entries.clear();
  for (int i = 0; i < entries; ++i) {
    // An entry of the same colour as an earlier one is never answered: the earlier wins the tie.
    const uint32_t entry = entry_word(palette + 3 * i, i);
    const bool repeated = std::any_of(m_entries.begin(), m_entries.end(),
                                      [entry](uint32_t e) { return ((e ^ entry) & 0xFFFFFF) == 0; });
    if (i != skip && !repeated) m_entries.push_back(entry);
  }
  if (m_entries.empty()) m_entries.push_back(entry_word(palette + 3 * skip, skip));
  m_blocks.assign(kBlockCount, {});
  m_blocks_met.assign(kBlockCount, false);
  m_grid.m_cells.assign(Worked_Out_Cells::kCellCount, 0);
  m_grid.m_candidates.clear();
  m_all_worked_out = false;
}

uint32_t Palette_Match::block_of(uint32_t cell) { return (cell & 31) / 2 | (cell >> 5 & 31) / 2 << 4 | (cell >> 10) / 2 << 8; }

const std::vector<uint32_t>& Palette_Match::block_entries(uint32_t block) {
  std::vector<uint32_t>& entries = m_blocks[block];
  if (entries.empty()) {
    constexpr int kSide = 2 * kCellSide;
    const int low[3] = {static_cast<int>(block & 15) * kSide, static_cast<int>(block >> 4 & 15) * kSide,
                        static_cast<int>(block >> 8) * kSide};
    // Gathered aside: memory that runs out midway leaves the block as it was, for a matcher kept.
    std::vector<uint32_t> picked;
    pick(m_entries, low, kSide, [&](uint32_t entry) { picked.push_back(entry); });
    entries = std::move(picked);
  }
  return entries;
}

const Worked_Out_Cells& Palette_Match::all_cells() {
  if (!m_all_worked_out) {
    for (uint32_t cell = 0; cell < Worked_Out_Cells::kCellCount; ++cell) {
      if ((m_grid.m_cells[cell] & Worked_Out_Cells::kCountMask) == 0) work_out(cell);
    }
    m_all_worked_out = true;
  }
  return m_grid;
}

int Palette_Match::nearest_new(uint32_t cell, uint32_t rgb) {
  const uint32_t block = block_of(cell);
  if (!m_blocks_met[block]) {
    m_blocks_met[block] = true;
    return Worked_Out_Cells::nearest_among(m_entries.data(), m_entries.data() + m_entries.size(), rgb);
  }
  work_out(cell);
  return m_grid.nearest_of(m_grid.m_cells[cell], rgb);
}

void Palette_Match::work_out(uint32_t cell) {
  const int x = static_cast<int>(cell & 31), y = static_cast<int>(cell >> 5 & 31), z = static_cast<int>(cell >> 10);
  const int low[3] = {x * kCellSide, y * kCellSide, z * kCellSide};
  const std::vector<uint32_t>& entries = block_entries(block_of(cell));
  std::vector<uint32_t>& candidates = m_grid.m_candidates;
  const auto first = static_cast<uint32_t>(candidates.size());
  pick(entries, low, kCellSide, [&](uint32_t entry) { candidates.push_back(entry); });
  m_grid.m_cells[cell] = first << Worked_Out_Cells::kCountBits | (static_cast<uint32_t>(candidates.size()) - first);
}

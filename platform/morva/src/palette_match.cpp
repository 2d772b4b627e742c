// Matching colours to a request palette: the candidate entries of each cell of a coarse colour grid,
// worked out when a colour of the cell is first met.
#include "palette_match.h"

#include <algorithm>
#include <limits>

namespace {

uint32_t candidate(const uint8_t* color, int index) {
  return color[0] | uint32_t{color[1]} << 8 | uint32_t{color[2]} << 16 | static_cast<uint32_t>(index) << 24;
}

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

}  // namespace

void Palette_Match::use(const uint8_t* palette, int entries, int skip) {
  const std::size_t bytes = static_cast<std::size_t>(entries) * 3;
  if (!m_entries.empty() && skip == m_skip && m_palette.size() == bytes &&
      std::equal(m_palette.begin(), m_palette.end(), palette)) {
    return;
  }
  m_palette.assign(palette, palette + bytes);
  m_skip = skip;
  m_entries.clear();
  for (int i = 0; i < entries; ++i) {
    // An entry of the same colour as an earlier one is never answered: the earlier wins the tie.
    const uint32_t entry = candidate(palette + 3 * i, i);
    const bool repeated = std::any_of(m_entries.begin(), m_entries.end(),
                                      [entry](uint32_t e) { return ((e ^ entry) & 0xFFFFFF) == 0; });
    if (i != skip && !repeated) m_entries.push_back(entry);
  }
  if (m_entries.empty()) m_entries.push_back(candidate(palette + 3 * skip, skip));
  m_cells.assign(kCellCount, kUnknown);
  m_candidates.clear();
}

uint32_t Palette_Match::candidates_of(uint32_t cell) {
  const int low[3] = {static_cast<int>(cell & 31) * kCellSide, static_cast<int>(cell >> 5 & 31) * kCellSide,
                      static_cast<int>(cell >> 10) * kCellSide};
  auto channel = [](uint32_t entry, int c) { return static_cast<int>(entry >> 8 * c & 0xFF); };
  // Every colour of the cell lies within `reach` of some entry, so its nearest entry, and every
  // entry as near, lies no further than `reach` from the cell.
  int reach = std::numeric_limits<int>::max();
  for (const uint32_t entry : m_entries) {
    int greatest = 0;
    for (int c = 0; c < 3; ++c) greatest += greatest_square(channel(entry, c), low[c], kCellSide);
    reach = std::min(reach, greatest);
  }
  const auto first = static_cast<uint32_t>(m_candidates.size());
  for (const uint32_t entry : m_entries) {
    int least = 0;
    for (int c = 0; c < 3; ++c) least += least_square(channel(entry, c), low[c], kCellSide);
    if (least <= reach) m_candidates.push_back(entry);
  }
  const uint32_t word = first << kCountBits | (static_cast<uint32_t>(m_candidates.size()) - first);
  m_cells[cell] = word;
  return word;
}

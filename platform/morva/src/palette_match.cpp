// Matching colours to a request palette: the plain search, and its answers kept by colour.
#include "palette_match.h"

#include <algorithm>

Palette_Match::Palette_Match(std::size_t pixels) noexcept {
  int bits = 8;
  while (bits < 18 && (std::size_t{1} << bits) < 2 * pixels) ++bits;
  m_shift = 32 - bits;
}

void Palette_Match::use(const uint8_t* palette, int entries, int skip) {
  const std::size_t bytes = static_cast<std::size_t>(entries) * 3;
  if (!m_colors.empty() && skip == m_skip && m_palette.size() == bytes &&
      std::equal(m_palette.begin(), m_palette.end(), palette)) {
    return;
  }
  m_palette.assign(palette, palette + bytes);
  m_skip = skip;
  m_by_red.clear();
  for (int i = 0; i < entries; ++i) {
    if (i != skip) m_by_red.push_back(Entry{palette[3 * i], palette[3 * i + 1], palette[3 * i + 2], i});
  }
  std::stable_sort(m_by_red.begin(), m_by_red.end(), [](const Entry& a, const Entry& b) { return a.red < b.red; });
  m_colors.assign(std::size_t{1} << (32 - m_shift), kNoColor);
  m_answers.assign(m_colors.size(), 0);
}

int Palette_Match::search(uint32_t rgb) const {
  const int red = rgb & 0xFF, green = (rgb >> 8) & 0xFF, blue = (rgb >> 16) & 0xFF;
  int best = -1;
  int best_distance = 0;
  // An entry is nearer when its distance is less, or equal with a lower index.
  auto consider = [&](const Entry& e) {
    const int dr = e.red - red, dg = e.green - green, db = e.blue - blue;
    const int distance = dr * dr + dg * dg + db * db;
    if (best < 0 || distance < best_distance || (distance == best_distance && e.index < best)) {
      best = e.index;
      best_distance = distance;
    }
  };
  // Entries whose red alone lies further than the nearest found can be neither nearer nor as near.
  auto beyond = [&](const Entry& e) { return best >= 0 && (e.red - red) * (e.red - red) > best_distance; };
  const auto start = std::lower_bound(m_by_red.begin(), m_by_red.end(), red,
                                      [](const Entry& e, int value) { return e.red < value; });
  for (auto up = start; up != m_by_red.end() && !beyond(*up); ++up) consider(*up);
  for (auto down = start; down != m_by_red.begin() && !beyond(*(down - 1)); --down) consider(*(down - 1));
  return best < 0 ? m_skip : best;
}

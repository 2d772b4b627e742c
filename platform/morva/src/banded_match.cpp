// Bands of rows matched on the calling thread, or on several when they hold many colours.
#include "banded_match.h"

#include <algorithm>
#include <cstddef>

#include "parallel_parts.h"

namespace {

// From this many colours, images and strips alike, the rows are matched on several processors: a
// colour costs the same on both paths. Starting and joining the helpers takes 1 to 2 ms on the
// machine measured, as long as matching 2^16 colours on one processor; from 2^18 colours (some
// 4.5 ms on one processor) the helpers halve the time. Every cell is worked out first (some 13 ms
// for the page palette), but the matcher is kept from one image to the next, so that is paid about
// once a palette. The strips drawers ask for (up to 512 KB) reach it.
constexpr int64_t kSharedFrom = int64_t{1} << 18;
// Colours read and matched before they are written: the scratch of a band stays within a few MiB.
constexpr int64_t kBandColours = int64_t{1} << 20;
// At least as many colours in each share of a band handed to a thread.
constexpr int64_t kShareColours = int64_t{1} << 14;

}  // namespace

Banded_Match::Banded_Match(Palette_Match* match, int64_t rows, int64_t columns)
    : m_match(match),
      m_rows(rows),
      m_columns(columns),
      m_band_rows(std::min(rows, std::max<int64_t>(1, kBandColours / std::max<int64_t>(columns, 1)))) {}

void Banded_Match::run(const Read& read, const Convert& convert, const Write& write) {
  Colour_Match colours;
  colours.m_match = m_match;
  const bool shared = m_match != nullptr && m_rows * m_columns >= kSharedFrom;
  if (shared) colours.m_cells = &m_match->all_cells();
  const int64_t grain = shared ? std::max<int64_t>(1, kShareColours / m_columns) : m_band_rows;
  for (int64_t first = 0; first < m_rows; first += m_band_rows) {
    const int64_t count = std::min(m_band_rows, m_rows - first);
    if (read) read(first, count);
    in_parallel(static_cast<std::size_t>(count), static_cast<std::size_t>(grain), [&](std::size_t begin, std::size_t end) {
      for (auto place = static_cast<int64_t>(begin); place < static_cast<int64_t>(end); ++place) {
        convert(first + place, place, colours);
      }
    });
    if (write) write(first, count);
  }
}

// Matching colours to a palette through the grid of candidate entries, against a plain search of
// the whole palette: every colour of a lattice and random colours, for the page palette of the
// plug-in, random palettes, palettes of repeated entries, a skipped entry, one and two entries; by
// one matcher taking palette after palette (the first colour met of each block searched for in the
// whole palette, the next ones through cells worked out as they are met), and by the worked-out
// cells of one that works out every cell first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "palette_match.h"

namespace {

using Palette = std::vector<uint8_t>;  // red, green, blue per entry

// The nearest entry by a search of the whole palette: the least squared distance, the lowest entry
// on a tie, `skip` only when no other entry is left.
int plain_nearest(const Palette& palette, int skip, uint32_t rgb) {
  int best = -1;
  int best_distance = 0;
  for (int i = 0; i < static_cast<int>(palette.size() / 3); ++i) {
    if (i == skip) continue;
    const int dr = palette[3 * i] - static_cast<int>(rgb & 0xFF);
    const int dg = palette[3 * i + 1] - static_cast<int>(rgb >> 8 & 0xFF);
    const int db = palette[3 * i + 2] - static_cast<int>(rgb >> 16 & 0xFF);
    const int distance = dr * dr + dg * dg + db * db;
    if (best < 0 || distance < best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  return best < 0 ? skip : best;
}

// The page palette of the plug-in: the background, a cube of six levels a channel (blue changing
// fastest) in entries 1 to 216, and a grey ramp in steps of 7, cut at 255, in entries 217 to 255.
Palette page_palette(uint8_t background) {
  Palette palette = {background, background, background};
  for (int red = 0; red < 6; ++red) {
    for (int green = 0; green < 6; ++green) {
      for (int blue = 0; blue < 6; ++blue) {
        palette.insert(palette.end(), {uint8_t(51 * red), uint8_t(51 * green), uint8_t(51 * blue)});
      }
    }
  }
  for (int i = 217; i < 256; ++i) {
    const auto grey = static_cast<uint8_t>(std::min(7 * (i - 217), 255));
    palette.insert(palette.end(), {grey, grey, grey});
  }
  return palette;
}

// `entries` entries from `levels` values a channel: few levels repeat entries.
Palette random_palette(std::mt19937& random, int entries, int levels) {
  std::uniform_int_distribution<int> level(0, levels - 1);
  Palette palette(3 * entries);
  for (uint8_t& c : palette) c = static_cast<uint8_t>(level(random) * 255 / (levels - 1));
  return palette;
}

// A lattice of colours: every ninth value of each channel, the first and last values of every third
// cell of 8 values (where ties at a cell's corner fall) and 255; then random colours with a random
// fourth byte.
std::vector<uint32_t> colours_to_match(std::mt19937& random) {
  std::set<uint32_t> values = {255};
  for (uint32_t v = 0; v < 255; v += 9) values.insert(v);
  for (uint32_t v = 0; v < 256; v += 24) values.insert({v, v + 7});
  std::vector<uint32_t> colours;
  for (uint32_t red : values) {
    for (uint32_t green : values) {
      for (uint32_t blue : values) colours.push_back(red | green << 8 | blue << 16);
    }
  }
  for (int i = 0; i < 20000; ++i) colours.push_back(static_cast<uint32_t>(random()));
  return colours;
}

TEST(PaletteMatch, AnswersAsASearchOfTheWholePalette) {
  std::mt19937 random(7);
  struct Palette_Case {
    std::string name;
    Palette palette;
    int skip;
  };
  const Palette_Case cases[] = {
      {"page palette on white", page_palette(255), -1},
      {"page palette on white, key skipped", page_palette(255), 254},
      {"page palette on black: entry 0 repeats 1 and 217", page_palette(0), -1},
      {"random", random_palette(random, 256, 256), -1},
      {"random, key skipped", random_palette(random, 256, 256), 254},
      {"random of 3 levels: repeated entries", random_palette(random, 256, 3), 254},
      {"random of 2 levels, 16 entries", random_palette(random, 16, 2), 3},
      {"one colour repeated, the first skipped", Palette(3 * 256, 90), 0},
      {"two entries as near to a corner of a cell, the one beyond the cell first", {14, 14, 14, 0, 0, 0}, -1},
      {"one entry", {10, 200, 30}, -1},
      {"one entry, skipped", {10, 200, 30}, 0},
      {"two entries: white and black", {255, 255, 255, 0, 0, 0}, -1},
      {"two entries, the second skipped", {255, 255, 255, 0, 0, 0}, 1},
      {"four entries: white, black, white, white, the first skipped",
       {255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 255},
       0},
  };
  const std::vector<uint32_t> colours = colours_to_match(random);
  // One matcher takes every palette in turn: what it worked out for one is forgotten for the next.
  // Another works out every cell first, as for matching on several threads.
  Palette_Match match;
  Palette_Match whole;
  for (const Palette_Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int entries = static_cast<int>(c.palette.size() / 3);
    match.use(c.palette.data(), entries, c.skip);
    whole.use(c.palette.data(), entries, c.skip);
    const Worked_Out_Cells& cells = whole.all_cells();
    for (const uint32_t colour : colours) {
      const int expected = plain_nearest(c.palette, c.skip, colour);
      ASSERT_EQ(match.nearest(colour), expected)
          << "colour " << (colour & 0xFF) << ", " << (colour >> 8 & 0xFF) << ", " << (colour >> 16 & 0xFF);
      ASSERT_EQ(cells.nearest(colour), expected)
          << "every cell worked out: colour " << (colour & 0xFF) << ", " << (colour >> 8 & 0xFF) << ", "
          << (colour >> 16 & 0xFF);
    }
  }
}

}  // namespace

// Palette_Match: the entry of an image request's palette nearest to a colour, with the answers for
// the colours met so far kept, so that an image of few colours costs a search per colour rather
// than per pixel.
#pragma once

#include <cstdint>
#include <vector>

class Palette_Match {
 public:
  // For images of up to `pixels` pixels: the answers kept take slots for twice as many colours,
  // up to 2^18 (1.5 MB).
  explicit Palette_Match(std::size_t pixels) noexcept;

  // Matches against the first `entries` entries (three bytes red, green, blue each; 1 to 256) of
  // `palette`, never answering `skip` while another entry remains (-1: none skipped). The answers
  // kept are forgotten when the palette's colours, entries or skip differ from the last ones.
  void use(const uint8_t* palette, int entries, int skip);

  // The entry nearest to `rgb` (red lowest, then green, blue; the fourth byte is not read): the
  // least squared distance, the lowest entry on a tie.
  int nearest(uint32_t rgb) {
    rgb &= 0xFFFFFF;
    const std::size_t slot = (rgb * 0x9E3779B1u) >> m_shift;
    if (m_colors[slot] != rgb) {
      m_colors[slot] = rgb;
      m_answers[slot] = static_cast<uint16_t>(search(rgb));
    }
    return m_answers[slot];
  }

 private:
  static constexpr uint32_t kNoColor = 0xFFFFFFFF;

  // The nearest entry, searched outwards from the colour's red through the entries sorted by red,
  // until the red alone lies further than the nearest found.
  int search(uint32_t rgb) const;

  // An entry other than the one skipped: its colour and index.
  struct Entry {
    int red;
    int green;
    int blue;
    int index;
  };

  std::vector<uint8_t> m_palette;
  int m_skip = -1;
  std::vector<Entry> m_by_red;  // by red, then by index
  // Answers are kept in 2^(32 - m_shift) slots, each for one colour: a colour takes the slot its
  // hash names, in place of the one there.
  int m_shift;
  std::vector<uint32_t> m_colors;  // the colour each slot answers for, or kNoColor
  std::vector<uint16_t> m_answers;
};

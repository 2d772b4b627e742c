// The bands of a page as stream records: their geometry and their rows, run-length coded.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "stream_writer.h"

namespace band_coder {

struct Rect {
  int32_t left, top, right, bottom;  // right and bottom one past
  bool operator==(const Rect&) const = default;
};

// What BandOut is handed, read out of its records.
struct Band {
  Rect band;  // within the buffer
  int32_t stride;
  const unsigned char* lines;
  int32_t argument;
  Rect page;
  std::array<int32_t, 3> extra;
};

// Whether the band can be read: not empty, at most 64 rows of at most 65536 pixels, a stride that
// holds its rightmost column, lines given, and a page rectangle of the band's size.
bool readable(const Band& band);

// The coding state of one page: the previous band's geometry and the previous row's coding.
class Page_Coder {
 public:
  // Writes a readable band's payload, its rows read where they lie; answers its tag, 'b' when it
  // follows the previous band.
  char encode(const Band& band, stream_writer::Payload& payload);
  uint32_t bands() const { return m_bands; }
  uint32_t rows() const { return m_rows; }

 private:
  bool follows_previous(const Band& band) const;

  std::optional<Band> m_previous;
  // The coding of the page's last row coded as runs (its first m_previous_bytes bytes; none before
  // the page's first row), and room for the next row's.
  std::vector<unsigned char> m_previous_coding;
  size_t m_previous_bytes = 0;
  std::vector<unsigned char> m_coding;
  uint32_t m_bands = 0;
  uint32_t m_rows = 0;
};

}  // namespace band_coder

// Images whose bands keep long lists of runs, against a plain pixel array fed the same writes: every
// pixel type in bands of 8 and 32 rows, at widths where a band's pixels take 16 KiB, so that a list
// grows through many kilobytes up to that bound and the band turns into pixels on the way, often in
// the middle of a shape. The writes continue earlier shapes above, below and beside them with marks
// drawn in between, cover a band whole or all but its first or last row or column (with a value or
// the fill pixel, in two parts with marks between them), scatter single pixels, write rows of long
// and short runs and literal pixels from any bit, and clear the image or give it a new fill pixel.
// After every step a region anywhere (inside the image, across its edges or outside it) is read and
// compared; a mismatch names the seed, the step and the first pixel that differs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <pixmill/pixmill.h>
#include <pixmill_stub/state.h>

#include "compared_image.h"
#include "pixmill_fixture.h"

namespace {

using Pxm::PixelType;
using pixmill_test::Compared_Image;
using pixmill_test::PixmillTest;

// Bytes of a band's pixels in every case: the most a band's list may take.
constexpr int32_t kBandBytes = 16384;
// Bytes of one run of a list today; only used to size the scatters and to judge how long a list
// grew, never to predict what the image holds.
constexpr int32_t kRunBytes = 16;

// Rows of equal pixels of a filled shape: columns left to left + width - 1 of rows top to bottom - 1.
struct Shape {
  int32_t left, width, top, bottom;
  uint32_t value;
};

// What the sequences of one case saw of the lists: scatters that grew one band's list by more than
// 4 KiB, scatters after which their band's list was gone (the band turned into pixels), rows after
// which it was (it turned in the middle of a write of a row), and literal rows that lists took.
struct ListsSeen {
  int grown = 0;
  int turned = 0;
  int turned_by_row = 0;
  int literals = 0;
};

class ListSequence {
 public:
  ListSequence(PixelType type, Pxm::Size size, int32_t code, uint32_t seed, ListsSeen& seen)
      : m_type(type),
        m_size(size),
        m_band_rows(int32_t{1} << code),
        m_seed(seed),
        m_random(seed),
        m_fill(value_of(seed % 5)),
        m_image(type, size, m_fill, code,
                [this] { return "seed " + std::to_string(m_seed) + ", step " + std::to_string(m_step) + " (" + m_what + ")"; }),
        m_seen(seen) {}

  void run(int steps) {
    for (m_step = 0; m_step < steps && !::testing::Test::HasFailure(); ++m_step) {
      const int choice = pick(0, 99);
      if (choice < 7) scatter();
      else if (choice < 11) push_over();
      else if (choice < 18) dots();
      else if (choice < 30) shape();
      else if (choice < 48) continue_shape();
      else if (choice < 62) cover_band();
      else if (choice < 74) literal_row();
      else if (choice < 84) mixed_row();
      else if (choice < 89) restart();
      else if (choice < 92) open_reader();
      else m_what = "nothing";
      read_region();
      if (m_image.reader_open()) m_image.read_open_row();
      if (m_step % 40 == 39) m_image.check_whole_image();
    }
    m_what = "the end";
    m_image.close_reader();
    m_image.check_whole_image();
  }

 private:
  int32_t pick(int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(m_random); }
  bool chance(int32_t one_in) { return pick(1, one_in) == 1; }

  // Five values of the type; 1-bit images have two.
  uint32_t value_of(uint32_t i) const {
    static const uint32_t kWords[] = {0, 0x00FFFFFF, 0x80402010, 0x11223344, 5};
    static const uint32_t kBytes[] = {0, 1, 2, 200, 255};
    switch (m_type) {
      case PixelType::bits1: return i & 1;
      case PixelType::bits8: return kBytes[i];
      default: return kWords[i];
    }
  }
  // A value, the fill pixel one time in three so that fills of it meet lists.
  uint32_t value() { return chance(3) ? m_fill : value_of(static_cast<uint32_t>(pick(0, 4))); }

  int32_t bands() const { return (m_size.height + m_band_rows - 1) / m_band_rows; }
  int32_t band_top(int32_t band) const { return band * m_band_rows; }
  int32_t rows_of(int32_t band) const { return std::min(m_band_rows, m_size.height - band_top(band)); }
  int32_t some_band() { return pick(0, bands() - 1); }
  // Pixels that a run of equal pixels in a row needs to be a fill of its own: 256 bits of pixels.
  int32_t fill_run() const { return std::max(1, 256 / Pxm::bitsPerPixel(m_type)); }

  void put(int32_t x, int32_t y, uint32_t v) {
    m_image.put(x, y, v);
    m_touched = y;
  }
  void put_row(int32_t y, int32_t first, const std::vector<uint32_t>& values) {
    if (values.empty()) return;
    m_image.put_row(y, first, values);
    m_touched = y;
  }
  void span(int32_t y, int32_t left, int32_t width, uint32_t v) {
    put_row(y, left, std::vector<uint32_t>(static_cast<std::size_t>(std::max(width, 0)), v));
  }
  void remember(const Shape& shape) {
    if (m_shapes.size() == 6) m_shapes.erase(m_shapes.begin());
    m_shapes.push_back(shape);
  }

  // Single pixels all over one band, most of them runs of their own: enough to grow its list by
  // several kilobytes or past its bound.
  void scatter() {
    m_what = "scatter";
    scatter_over(some_band(), pick(kBandBytes / kRunBytes / 8, kBandBytes / kRunBytes * 5 / 4));
  }
  void scatter_over(int32_t band, int32_t dots) {
    const long long before = pixmill_stub::run_count(m_image.image());
    for (int32_t k = 0; k < dots; ++k) {
      put(pick(0, m_size.width - 1), band_top(band) + pick(0, rows_of(band) - 1), value_of(static_cast<uint32_t>(pick(0, 4))));
    }
    const long long after = pixmill_stub::run_count(m_image.image());
    if (after < before) ++m_seen.turned;
    if (after - before > 4096 / kRunBytes) ++m_seen.grown;
  }
  // A band's list taken near its bound by single pixels, then a row of literal pixels, a mixed row
  // or a shape over the band, which may take it past the bound in the middle of a row. The band is
  // covered whole first (its list becomes one run, unless it is held as pixels), and half of the
  // time the image is cleared before.
  void push_over() {
    if (chance(2)) restart();
    const int32_t band = some_band(), top = band_top(band);
    m_what = "scatter near the bound";
    const uint32_t cover = m_fill ^ 1;
    for (int32_t y = top; y < top + rows_of(band); ++y) span(y, 0, m_size.width, cover);
    // Pixels until the list holds nearly as many runs as fit in the bound, or the band turned;
    // a band held as pixels takes no runs, so the pixels are counted too.
    long long runs = pixmill_stub::run_count(m_image.image());
    const int32_t target = kBandBytes / kRunBytes - pick(1, 64);
    for (int32_t more = target, dots = 0; more > 0 && dots < 2 * target; ++dots) {
      put(pick(0, m_size.width - 1), top + pick(0, rows_of(band) - 1), value_of(static_cast<uint32_t>(pick(0, 4))));
      const long long now = pixmill_stub::run_count(m_image.image());
      if (now < runs) break;  // the band turned into pixels already
      more -= static_cast<int32_t>(now - runs);
      runs = now;
    }
    const long long before = pixmill_stub::run_count(m_image.image());
    const int32_t y = band_top(band) + pick(0, rows_of(band) - 1);
    switch (pick(0, 2)) {
      case 0:
        m_what = "literal row near the bound";
        literal_pixels(y, pick(-9, m_size.width / 4), pick(m_size.width / 2, m_size.width + 16));
        break;
      case 1:
        m_what = "mixed row near the bound";
        mixed_row_at(y);
        break;
      default:
        m_what = "shape near the bound";
        for (int32_t k = 0; k < 2 * m_band_rows; ++k) {
          span(y + k, 0, m_size.width / 3, m_fill);
          literal_pixels(y + k, m_size.width / 3, 9);
          span(y + k, m_size.width / 2, m_size.width / 3, value());
        }
    }
    if (pixmill_stub::run_count(m_image.image()) < before) ++m_seen.turned_by_row;
  }
  // Pixels along a row or a column, dot blocks column by column, a few lone pixels; some outside.
  void dots() {
    m_what = "dots";
    for (int n = pick(1, 6); n > 0; --n) {
      const int32_t x = pick(-4, m_size.width + 3), y = pick(-2, m_size.height + 1);
      const uint32_t v = value();
      const int32_t length = pick(1, 40);
      switch (pick(0, 3)) {
        case 0:
          for (int32_t k = 0; k < length; ++k) put(x + k, y, v);
          break;
        case 1:
          for (int32_t k = 0; k < length; ++k) put(x - k, y, v);
          break;
        case 2:
          for (int32_t k = 0; k < length; ++k) put(x, y + k, v);
          break;
        default:
          for (int32_t i = 0; i < 4; ++i) {
            for (int32_t j = 0; j < 4; ++j) put(x + i, y + j, v);
          }
      }
    }
  }
  // A rectangle or a slanted shape, a row of equal pixels at a time, down or up; some with two spans
  // a row, as the sides of a frame.
  void shape() {
    m_what = "shape";
    const int32_t rows = pick(1, 2 * m_band_rows), width = pick(1, m_size.width / 2);
    const int32_t top = pick(-2, m_size.height - 1), left = pick(-8, m_size.width - 1);
    const int32_t slant = chance(3) ? pick(-2, 2) : 0;
    const bool frame = chance(4), upwards = chance(2);
    const uint32_t v = value(), other = value();
    for (int32_t k = 0; k < rows; ++k) {
      const int32_t row = upwards ? rows - 1 - k : k;
      span(top + row, left + slant * row, width, v);
      if (frame) span(top + row, left + slant * row + width + 5, width, other);
    }
    if (slant == 0) remember({left, width, top, top + rows, v});
  }
  // At least `least` and at most 3 marks near a shape about to be continued: in the rows it will
  // reach or the rows it holds, over its columns or beside them.
  void marks_near(const Shape& s, int least) {
    for (int n = pick(least, 3); n > 0; --n) {
      const int32_t y = pick(s.top - 3, s.bottom + 2);
      const int32_t x = pick(s.left - 3, s.left + s.width + 2);
      const uint32_t v = value();
      switch (pick(0, 2)) {
        case 0:
          put(x, y, v);
          break;
        case 1:
          for (int32_t r = 0, rows = pick(1, 4); r < rows; ++r) span(y + r, x, pick(1, 6), v);
          break;
        default:
          literal_pixels(y, x, pick(1, 9));
      }
    }
  }
  // An earlier shape carried on with the same columns and value: rows below it (downwards), rows
  // above it (upwards) or the same rows right or left of it, with marks drawn before.
  void continue_shape() {
    m_what = "continue";
    if (m_shapes.empty()) return shape();
    // Half of the time the last shape, so that its run is often the last one written.
    const auto last = static_cast<int32_t>(m_shapes.size()) - 1;
    Shape& s = m_shapes[static_cast<std::size_t>(chance(2) ? last : pick(0, last))];
    if (chance(2)) marks_near(s, 1);
    const int32_t rows = pick(1, 2 * m_band_rows);
    switch (pick(0, 3)) {
      case 0:
        m_what = "continue below";
        for (int32_t k = 0; k < rows; ++k) span(s.bottom + k, s.left, s.width, s.value);
        s.bottom += rows;
        break;
      case 1:
        m_what = "continue above";
        for (int32_t k = 1; k <= rows; ++k) span(s.top - k, s.left, s.width, s.value);
        s.top -= rows;
        break;
      case 2:
        m_what = "continue right";
        beside(s, false);
        break;
      default:
        m_what = "continue left";
        beside(s, true);
    }
  }
  // Spans of the shape's value right or left of it on its rows: on all of them (the shape grows), or
  // on the first few only.
  void beside(Shape& s, bool left) {
    const int32_t width = pick(1, 40);
    const int32_t from = left ? s.left - width : s.left + s.width;
    const bool all = chance(2);
    const int32_t bottom = all ? s.bottom : s.top + pick(1, s.bottom - s.top);
    for (int32_t y = s.top; y < bottom; ++y) span(y, from, width, s.value);
    if (!all) return;
    s.left = std::min(s.left, from);
    s.width += width;
  }
  // One band covered whole, or all but its last or first row or column, by a value or the fill
  // pixel, a row at a time down or up; often in two parts with marks between them, and with marks
  // in the band first (in the strip the cover leaves, too).
  void cover_band() {
    static const char* const kWhat[] = {"cover whole band", "cover all but the last row", "cover all but the last column",
                                        "cover all but the first row", "cover all but the first column"};
    const int32_t band = some_band(), top = band_top(band), rows = rows_of(band);
    const int variant = pick(0, 4);
    m_what = kWhat[variant];
    Shape s{0, m_size.width, top, top + rows, value()};
    if (variant == 1) --s.bottom;
    if (variant == 2) --s.width;
    if (variant == 3) ++s.top;
    if (variant == 4) {
      s.left = 1;
      --s.width;
    }
    if (s.width < 1 || s.bottom <= s.top) return;
    for (int n = pick(0, 3); n > 0; --n) {
      const int32_t y = chance(2) ? top + rows - 1 : pick(top, top + rows - 1);
      const int32_t x = chance(2) ? m_size.width - 1 - pick(0, 2) : pick(0, m_size.width - 1);
      put(chance(4) ? 0 : x, chance(4) ? top : y, value());
    }
    const bool upwards = chance(2);
    const int32_t split = chance(2) ? pick(1, s.bottom - s.top) : s.bottom - s.top;
    for (int32_t k = 0; k < s.bottom - s.top; ++k) {
      // Marks over the part drawn so far and around it, between the two parts.
      if (k == split) marks_near({s.left, s.width, upwards ? s.bottom - k : s.top, upwards ? s.bottom : s.top + k, s.value}, 1);
      span(upwards ? s.bottom - 1 - k : s.top + k, s.left, s.width, s.value);
    }
    remember(s);
    read({0, top}, m_size.width, rows);
  }
  // Literal pixels at any column: short runs of the few values.
  void literal_pixels(int32_t y, int32_t first, int32_t count) {
    std::vector<uint32_t> values;
    while (static_cast<int32_t>(values.size()) < count) values.insert(values.end(), static_cast<std::size_t>(pick(1, 3)), value());
    values.resize(static_cast<std::size_t>(count));
    put_row(y, first, values);
  }
  void literal_row() {
    m_what = "literal row";
    const long long before = pixmill_stub::run_count(m_image.image());
    literal_pixels(pick(-1, m_size.height), pick(-9, m_size.width - 1), pick(1, m_size.width + 16));
    if (pixmill_stub::run_count(m_image.image()) > before) ++m_seen.literals;
  }
  // Runs of equal pixels just short of a fill of their own, just long enough, or much longer, with
  // literal pixels between them.
  void mixed_row() {
    m_what = "mixed row";
    mixed_row_at(pick(-1, m_size.height));
  }
  void mixed_row_at(int32_t y) {
    std::vector<uint32_t> values;
    const int32_t limit = fill_run();
    for (int piece = pick(1, 6); piece > 0; --piece) {
      int32_t length = 0;
      switch (pick(0, 3)) {
        case 0: length = pick(1, 3); break;
        case 1: length = limit + pick(-1, 1); break;
        case 2: length = pick(1, 3 * limit); break;
        default: length = pick(1, m_size.width);
      }
      values.insert(values.end(), static_cast<std::size_t>(std::max(length, 1)), value());
      for (int32_t k = pick(0, 12); k > 0; --k) values.push_back(value());
    }
    put_row(y, pick(-limit, m_size.width - 1), values);
  }
  void restart() {
    if (chance(2)) {
      m_what = "clear";
      m_image.clear();
    } else {
      m_what = "new fill pixel";
      m_fill = value_of(static_cast<uint32_t>(pick(0, 4)));
      m_image.set_fill_pixel(m_fill);
    }
  }

  // A region anywhere: tiny or wider than the image, inside, across an edge or outside; half of
  // the time over the rows last written.
  Pxm::Point origin_for(int32_t width, int32_t height) {
    const int32_t x = chance(3) ? pick(-width - 10, m_size.width + 10) : pick(-20, m_size.width - 1);
    const int32_t y = chance(2) ? m_touched - pick(0, height) : pick(-height - 4, m_size.height + 4);
    return {x, y};
  }
  int32_t region_width() {
    switch (pick(0, 3)) {
      case 0: return pick(1, 40);
      case 1: return m_size.width;
      case 2: return pick(m_size.width, m_size.width + 100);
      default: return pick(1, m_size.width);
    }
  }
  void read_region() {
    const int32_t width = region_width(), height = pick(1, 6);
    read(origin_for(width, height), width, height);
  }
  void read(Pxm::Point origin, int32_t width, int32_t height) { m_image.read(origin, width, height, height); }
  // A reader left open while the next steps write: one row of it is read after each.
  void open_reader() {
    m_what = "reader opened";
    const int32_t width = region_width(), height = pick(1, 3 * m_band_rows);
    m_image.open_reader(origin_for(width, height), width, height);
  }

  PixelType m_type;
  Pxm::Size m_size;
  int32_t m_band_rows;
  uint32_t m_seed;
  std::mt19937 m_random;
  uint32_t m_fill;
  Compared_Image m_image;
  ListsSeen& m_seen;
  std::vector<Shape> m_shapes;  // the last few rectangles, to be continued
  int m_step = 0;
  std::string m_what;     // what the step did
  int32_t m_touched = 0;  // the row last written
};

TEST_F(PixmillTest, LongBandListsMatchAPlainPixelArrayWhateverIsDrawnBetweenTheirRuns) {
  for (const PixelType type : {PixelType::bits1, PixelType::bits8, PixelType::bits32}) {
    for (const int32_t code : {3, 5}) {
      // Bands whose pixels take kBandBytes; three of them and a shorter last one.
      const Pxm::Size size{kBandBytes * 8 / (Pxm::bitsPerPixel(type) << code), 3 * (1 << code) + 5};
      SCOPED_TRACE(::testing::Message() << Pxm::bitsPerPixel(type) << " bits, bands of " << (1 << code) << " rows, "
                                        << size.width << " columns");
      ListsSeen seen;
      for (uint32_t seed = 1; seed <= 8 && !HasFailure(); ++seed) ListSequence(type, size, code, seed, seen).run(150);
      // The sequences reached what they are for: lists of many kilobytes, lists past their bound, and
      // literal pixels in lists.
      if (HasFailure()) return;
      EXPECT_GT(seen.grown, 0);
      EXPECT_GT(seen.turned, 0);
      EXPECT_GT(seen.turned_by_row, 0);
      EXPECT_GT(seen.literals, 0);
    }
  }
}

}  // namespace

// Images against a plain pixel array fed the same writes: randomised sequences of single pixels,
// dot blocks, filled shapes row by row (downwards and upwards, one or two spans a row), literal and
// mixed rows, whole bands, clears and new fill pixels, with rows of random regions read in between,
// some by readers kept open across writes. Every row read and every pixel looked at must match.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include <pixmill/pixmill.h>
#include <pixmill_stub/state.h>

#include "compared_image.h"
#include "pixmill_fixture.h"
#include "reference_image.h"

namespace {

using Pxm::PixelType;
using pixmill_test::Compared_Image;
using pixmill_test::make_image;
using pixmill_test::PixmillTest;
using pixmill_test::Reference;
using Bytes = pixmill_test::Bytes;

class Sequence {
 public:
  Sequence(PixelType type, Pxm::Size size, int32_t code, uint32_t seed)
      : m_type(type),
        m_size(size),
        m_random(seed),
        m_image(type, size, 0, code, [this] { return "step " + std::to_string(m_step); }) {}

  void run(int steps) {
    for (m_step = 0; m_step < steps && !::testing::Test::HasFailure(); ++m_step) {
      const int choice = pick(0, 99);
      if (choice < 25) dots();
      else if (choice < 45) shape();
      else if (choice < 60) literal_row();
      else if (choice < 70) mixed_row();
      else if (choice < 74) whole_bands();
      else if (choice < 75) restart();
      else if (choice < 85) read_region();
      else look_at_pixels();
      if (m_image.reader_open()) m_image.read_open_row();
    }
    m_image.close_reader();
    m_image.check_whole_image();
  }

 private:
  int32_t pick(int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(m_random); }
  // A few values, the fill pixel among them, so that runs meet and merge.
  uint32_t value() {
    static const uint32_t kWords[] = {0, 0x00FFFFFF, 0x80402010, 0x11223344, 5};
    static const uint32_t kBytes[] = {0, 1, 2, 200, 255};
    const int32_t i = pick(0, 4);
    switch (m_type) {
      case PixelType::bits1: return static_cast<uint32_t>(i & 1);
      case PixelType::bits8: return kBytes[i];
      default: return kWords[i];
    }
  }
  int32_t column() { return pick(-8, m_size.width + 8); }
  int32_t row() { return pick(-4, m_size.height + 4); }

  void put(int32_t x, int32_t y, uint32_t v) { m_image.put(x, y, v); }
  void put_row(int32_t y, int32_t first, const std::vector<uint32_t>& values) { m_image.put_row(y, first, values); }

  // Single pixels, or the 4 x 4 blocks of the dot hooks, column by column.
  void dots() {
    const int32_t n = pick(1, 30);
    const bool blocks = pick(0, 1) == 1;
    for (int32_t k = 0; k < n; ++k) {
      const int32_t x = column(), y = row();
      const uint32_t v = value();
      if (!blocks) {
        put(x, y, v);
        continue;
      }
      for (int32_t i = 0; i < 4; ++i) {
        for (int32_t j = 0; j < 4; ++j) put(x + i, y + j, v);
      }
    }
  }
  // A rectangle or a slanted shape, a row of equal pixels at a time, down or up the image; some
  // with two spans a row, as the sides of a frame.
  void shape() {
    const int32_t top = row(), rows = pick(1, m_size.height), width = pick(1, m_size.width / 3);
    int32_t left = column();
    const int32_t slant = pick(0, 2) == 0 ? pick(-2, 2) : 0;
    const bool two_spans = pick(0, 3) == 0;
    const bool upwards = pick(0, 1) == 1;
    const uint32_t v = value(), other = value();
    for (int32_t k = 0; k < rows; ++k) {
      const int32_t y = upwards ? top + rows - 1 - k : top + k;
      put_row(y, left, std::vector<uint32_t>(static_cast<std::size_t>(width), v));
      if (two_spans) put_row(y, left + width + 5, std::vector<uint32_t>(static_cast<std::size_t>(width), other));
      left += slant;
    }
  }
  // Pixels of an image: short runs of the few values.
  void literal_row() {
    std::vector<uint32_t> values(static_cast<std::size_t>(pick(1, m_size.width + 16)));
    for (uint32_t& v : values) v = value();
    put_row(row(), column(), values);
  }
  // Long runs with pixels of an image between them.
  void mixed_row() {
    std::vector<uint32_t> values;
    for (int piece = pick(1, 5); piece > 0; --piece) {
      const uint32_t v = value();
      values.insert(values.end(), static_cast<std::size_t>(pick(1, 300)), v);
      for (int32_t k = pick(0, 12); k > 0; --k) values.push_back(value());
    }
    put_row(row(), column() - 20, values);
  }
  // Rows over the whole width, often whole bands, of one value.
  void whole_bands() {
    const int32_t top = pick(0, m_size.height - 1) & ~7;
    const uint32_t v = value();
    for (int32_t y = top; y < top + pick(1, 64); ++y) {
      put_row(y, 0, std::vector<uint32_t>(static_cast<std::size_t>(m_size.width), v));
    }
  }
  void restart() {
    if (pick(0, 1) == 0) {
      m_image.clear();
    } else {
      m_image.set_fill_pixel(value());
    }
  }
  // A region partly outside the image, some of its rows read now; or a reader left open.
  void read_region() {
    const Pxm::Point origin{pick(-20, m_size.width - 1), pick(-5, m_size.height - 1)};
    const int32_t width = pick(1, m_size.width + 40 - std::max(0, origin.x + 20));
    const int32_t height = pick(1, m_size.height + 10);
    if (pick(0, 2) == 0) {
      m_image.open_reader(origin, width, height);
    } else {
      m_image.read(origin, width, height, 12);
    }
  }
  void look_at_pixels() {
    for (int k = 0; k < 20; ++k) {
      const int32_t x = pick(0, m_size.width - 1), y = pick(0, m_size.height - 1);
      ASSERT_EQ(pixmill_stub::pixel_at(m_image.image(), x, y), m_image.reference().at(x, y))
          << "step " << m_step << ": " << x << ", " << y;
    }
  }

  PixelType m_type;
  Pxm::Size m_size;
  std::mt19937 m_random;
  int m_step = 0;
  Compared_Image m_image;
};

struct SequenceCase {
  const char* what;
  Pxm::Size size;
  int32_t code;
  int steps;
};

// Bands of 8 rows fill their lists soon and turn into pixels; bands of 32 rows keep long lists that
// are played back; a narrow image is held as pixels at once; a wide one plays a band back a part
// at a time.
const SequenceCase kSequences[] = {
    {"short bands", {200, 48}, 3, 300},
    {"long bands", {200, 48}, 5, 300},
    {"narrow", {37, 20}, 5, 100},
};

TEST_F(PixmillTest, EveryRowReadMatchesAPlainPixelArrayFedTheSameWrites) {
  for (const PixelType type : {PixelType::bits1, PixelType::bits8, PixelType::bits32}) {
    for (const SequenceCase& c : kSequences) {
      SCOPED_TRACE(::testing::Message() << c.what << ", " << Pxm::bitsPerPixel(type) << " bits");
      Sequence(type, c.size, c.code, 20240611).run(c.steps);
    }
  }
}

TEST_F(PixmillTest, WideBandPlayedBackIntoTheScratchBandMatchesAPlainPixelArray) {
  // 9000 columns of 32 bits: 36000 bytes a row, a band of 32 rows 1152000 bytes, played back whole
  // into the scratch band; 2000 single pixels that extend no run make a list too long to paint into
  // each row.
  const Pxm::Size size{9000, 40};
  auto image = make_image(PixelType::bits32, size);
  std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
  Reference reference(PixelType::bits32, size, 0);
  std::mt19937 random(7);
  for (int k = 0; k < 2000; ++k) {
    const int32_t x = std::uniform_int_distribution<int32_t>(0, 8999)(random);
    const int32_t y = std::uniform_int_distribution<int32_t>(0, 39)(random);
    const auto v = static_cast<uint32_t>(k + 1);
    context->put32(x, y, v);
    reference.put(x, y, v);
  }
  std::unique_ptr<Pxm::RowReader> reader(image->row_reader(size, {0, 0}, 0));
  Pxm::DataBuffer buffer;
  ASSERT_TRUE(buffer.setSize(reader->row_bytes()));
  for (int32_t y = 0; y < size.height; ++y) {
    ASSERT_TRUE(reader->read_row(buffer));
    ASSERT_EQ(Bytes(buffer.data(), buffer.data() + buffer.size()), reference.row(0, size.width, y)) << y;
  }
}

}  // namespace

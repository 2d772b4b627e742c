// What the bands of an image hold: shapes written a row at a time become one run per band whatever
// their direction, single pixels in a row or a column merge, a run is never extended under
// something drawn over it later, and rows played back follow every later write.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include <pixmill/pixmill.h>
#include <pixmill_stub/state.h>

#include "pixmill_fixture.h"

namespace {

using Pxm::PixelType;
using pixmill_test::make_image;
using pixmill_test::PixmillTest;
using pixmill_test::read_rows;

// Columns left to left + width - 1 of row y become `pixel` in one putRow, as a filled shape's row.
void span(Pxm::ImageContext& context, int32_t y, int32_t left, int32_t width, uint8_t pixel) {
  pixmill_test::fill_rectangle(context, left, y, width, 1, pixel);
}

TEST_F(PixmillTest, ShapesWithUprightSidesCostOneRunPerSpanAndBand) {
  struct Case {
    const char* what;
    bool upwards;
    bool frame;       // two spans a row: the sides of a frame
    long long runs;  // rows 10 to 89 lie in bands 0 to 2 (32 rows each)
  };
  const Case cases[] = {
      {"rectangle downwards", false, false, 3},
      {"rectangle upwards", true, false, 3},
      {"frame sides downwards", false, true, 6},
      {"frame sides upwards", true, true, 6},
  };
  for (const Case& c : cases) {
    auto image = make_image(PixelType::bits8, {400, 100});
    std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
    for (int32_t k = 0; k < 80; ++k) {
      const int32_t y = c.upwards ? 89 - k : 10 + k;
      span(*context, y, 20, 30, 4);
      if (c.frame) span(*context, y, 300, 30, 4);
    }
    EXPECT_EQ(pixmill_stub::run_count(*image), c.runs) << c.what;
    for (const int32_t y : {10, 31, 32, 89}) {
      EXPECT_EQ(pixmill_stub::pixel_at(*image, 20, y), 4u) << c.what << " row " << y;
      EXPECT_EQ(pixmill_stub::pixel_at(*image, 329, y), c.frame ? 4u : 0u) << c.what << " row " << y;
    }
    EXPECT_EQ(pixmill_stub::pixel_at(*image, 20, 9), 0u) << c.what;
    EXPECT_EQ(pixmill_stub::pixel_at(*image, 20, 90), 0u) << c.what;
    EXPECT_EQ(pixmill_stub::pixel_at(*image, 50, 50), 0u) << c.what;
  }
}

TEST_F(PixmillTest, SinglePixelsAlongARowOrAColumnMergeIntoOneRun) {
  auto image = make_image(PixelType::bits32, {400, 32});
  std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
  for (int32_t x = 100; x < 200; ++x) context->put32(x, 3, 0x00112233);
  EXPECT_EQ(pixmill_stub::run_count(*image), 1);
  for (int32_t x = 99; x >= 50; --x) context->put32(x, 3, 0x00112233);
  EXPECT_EQ(pixmill_stub::run_count(*image), 1) << "leftwards too";
  // A dot block of 4 x 4 pixels written column by column: one run per column.
  for (int32_t i = 0; i < 4; ++i) {
    for (int32_t j = 0; j < 4; ++j) context->put32(300 + i, 10 + j, 0x00445566);
  }
  EXPECT_EQ(pixmill_stub::run_count(*image), 5);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 50, 3), 0x00112233u);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 199, 3), 0x00112233u);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 200, 3), 0u);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 303, 13), 0x00445566u);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 304, 13), 0u);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 303, 14), 0u);
}

TEST_F(PixmillTest, ARunIsNotExtendedUnderWhatWasDrawnOverItsNextRow) {
  auto image = make_image(PixelType::bits8, {400, 32});
  std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
  span(*context, 5, 10, 20, 1);  // a shape's first row
  span(*context, 6, 0, 40, 2);   // another shape over the row below
  span(*context, 6, 10, 20, 1);  // the first shape again: over the second
  span(*context, 4, 0, 40, 3);   // and the row above, the other way
  span(*context, 4, 10, 20, 1);
  for (const int32_t y : {4, 5, 6}) EXPECT_EQ(pixmill_stub::pixel_at(*image, 15, y), 1u) << y;
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 5, 6), 2u);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 5, 4), 3u);
  EXPECT_EQ(read_rows(*image, {3, 1}, {8, 6}), (std::vector<std::vector<unsigned char>>{{2, 2, 1}}));
}

TEST_F(PixmillTest, AnOlderRunExtendedOverTheWholeBandStaysUnderWhatWasDrawnAfterIt) {
  // A band of 32 rows: a fill over rows 0 to 15, a mark in row 14 drawn over it, then the fill
  // carried on over rows 16 to 31 (with the colour of the fill, or with the fill pixel).
  for (const uint8_t value : {uint8_t{4}, uint8_t{0}}) {
    auto image = make_image(PixelType::bits8, {64, 32});
    std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
    if (value == 0) span(*context, 0, 0, 64, 9);  // a band that holds something, so fill pixels count
    for (int32_t y = 0; y < 16; ++y) span(*context, y, 0, 64, value);
    span(*context, 14, 10, 3, 7);
    for (int32_t y = 16; y < 32; ++y) span(*context, y, 0, 64, value);
    EXPECT_EQ(pixmill_stub::pixel_at(*image, 11, 14), 7u) << int{value};
    EXPECT_EQ(pixmill_stub::pixel_at(*image, 13, 14), value) << int{value};
    EXPECT_EQ(read_rows(*image, {4, 1}, {9, 14}), (std::vector<std::vector<unsigned char>>{{value, 7, 7, 7}}))
        << int{value};
  }
}

TEST_F(PixmillTest, AMarkInTheEdgeRowOrColumnACoverLeavesStays) {
  // A band of 32 rows and 64 columns: a mark in one edge row or column, then the rest of the band
  // covered a row at a time, downwards and upwards, with a colour or with the fill pixel.
  struct Case {
    const char* what;
    int32_t mark_x, mark_y;
    int32_t left, top, width, rows;  // the cover
  };
  const Case cases[] = {
      {"all but the last row", 10, 31, 0, 0, 64, 31},
      {"all but the last column", 63, 10, 0, 0, 63, 32},
      {"all but the first row", 10, 0, 0, 1, 64, 31},
      {"all but the first column", 0, 10, 1, 0, 63, 32},
  };
  for (const Case& c : cases) {
    for (const uint8_t value : {uint8_t{4}, uint8_t{0}}) {
      for (const bool upwards : {false, true}) {
        SCOPED_TRACE(::testing::Message() << c.what << ", value " << int{value} << (upwards ? ", upwards" : ", downwards"));
        auto image = make_image(PixelType::bits8, {64, 32});
        std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
        context->put8(c.mark_x, c.mark_y, 7);
        for (int32_t k = 0; k < c.rows; ++k) span(*context, upwards ? c.top + c.rows - 1 - k : c.top + k, c.left, c.width, value);
        EXPECT_EQ(pixmill_stub::pixel_at(*image, c.mark_x, c.mark_y), 7u);
        EXPECT_EQ(pixmill_stub::pixel_at(*image, 31, 16), value);
        // The mark's row: the mark, the cover's columns and, in an edge row, the fill pixel.
        std::vector<unsigned char> row(64, 0);
        const bool covered_row = c.mark_y >= c.top && c.mark_y < c.top + c.rows;
        if (covered_row) std::fill(row.begin() + c.left, row.begin() + c.left + c.width, value);
        row[static_cast<std::size_t>(c.mark_x)] = 7;
        EXPECT_EQ(read_rows(*image, {64, 1}, {0, c.mark_y}), std::vector<std::vector<unsigned char>>{row});
      }
    }
  }
}

TEST_F(PixmillTest, RowsPlayedBackFollowEveryLaterWrite) {
  // 400 columns: a list of more than 50 runs is played back rather than painted into each row.
  auto image = make_image(PixelType::bits8, {400, 64});
  std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
  for (int32_t x = 0; x < 400; x += 4) context->put8(x, 1, 9);
  std::unique_ptr<Pxm::RowReader> reader(image->row_reader({4, 64}, {0, 0}, 0));
  Pxm::DataBuffer buffer;
  ASSERT_TRUE(buffer.setSize(4));
  const auto row = [&] { return std::vector<unsigned char>(buffer.data(), buffer.data() + 4); };
  ASSERT_TRUE(reader->read_row(buffer));
  EXPECT_EQ(row(), (std::vector<unsigned char>{0, 0, 0, 0}));
  context->put8(1, 1, 7);
  ASSERT_TRUE(reader->read_row(buffer));
  EXPECT_EQ(row(), (std::vector<unsigned char>{9, 7, 0, 0})) << "a single pixel";
  span(*context, 2, 0, 3, 5);
  ASSERT_TRUE(reader->read_row(buffer));
  EXPECT_EQ(row(), (std::vector<unsigned char>{5, 5, 5, 0})) << "a row";
  image->clear();
  ASSERT_TRUE(reader->read_row(buffer));
  EXPECT_EQ(row(), (std::vector<unsigned char>{0, 0, 0, 0})) << "a clear";
}

TEST_F(PixmillTest, RowsReadWithoutRoomToPlayBackArePaintedFromTheList) {
  auto image = make_image(PixelType::bits32, {400, 32});
  std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
  for (int32_t x = 0; x < 400; x += 3) context->put32(x, 2, static_cast<uint32_t>(x));
  const long long blocks = pixmill_stub::block_count(*image);
  std::vector<std::vector<unsigned char>> rows;
  {
    test_state::Failure failure(pixmill_stub::kBlock, test_state::from_then_on());
    rows = read_rows(*image, {400, 32}, {0, 0});
  }
  EXPECT_EQ(pixmill_stub::block_count(*image), blocks) << "nothing was allocated";
  EXPECT_EQ(read_rows(*image, {400, 32}, {0, 0}), rows) << "played back, the same rows";
  EXPECT_EQ(pixmill_stub::block_count(*image), blocks + 1);
  ASSERT_EQ(rows.size(), 32u);
  for (int32_t x = 0; x < 400; ++x) {
    const uint32_t pixel = rows[2][4 * x] | rows[2][4 * x + 1] << 8;
    EXPECT_EQ(pixel, x % 3 == 0 ? static_cast<uint32_t>(x) : 0u) << x;
  }
}

TEST_F(PixmillTest, LiteralPixelsReadFromAnyColumnWhateverHoldsTheBand) {
  struct Case {
    const char* what;
    Pxm::Size size;
    int32_t dots;  // single pixels in the band's last row, each a run of its own
  };
  // 400 columns: a list of up to 50 runs is painted into each row, a longer one played back; 100
  // columns of 8 rows take 800 bytes, 50 runs, so 60 dots turn the band into its pixels.
  const Case cases[] = {
      {"short list", {400, 32}, 10},
      {"played back", {400, 32}, 100},
      {"pixels", {100, 8}, 60},
  };
  for (const Case& c : cases) {
    auto image = make_image(PixelType::bits8, c.size);
    std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
    for (int32_t k = 0; k < c.dots; ++k) context->put8(4 * k % c.size.width, c.size.height - 1, 9);
    // Pixels 1 to 60 from column 20: no two neighbours equal, so all literal.
    std::vector<uint8_t> pixels(60);
    for (std::size_t j = 0; j < pixels.size(); ++j) pixels[j] = static_cast<uint8_t>(j + 1);
    context->putRow(3, 20, 60, pixels.data());
    EXPECT_EQ(read_rows(*image, {5, 1}, {50, 3}), (std::vector<std::vector<unsigned char>>{{31, 32, 33, 34, 35}}))
        << c.what;
    EXPECT_EQ(read_rows(*image, {4, 1}, {78, 3}), (std::vector<std::vector<unsigned char>>{{59, 60, 0, 0}})) << c.what;
  }
}

}  // namespace

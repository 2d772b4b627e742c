// Image contexts: single pixels and rows of each pixel type, and every pixel outside the image
// dropped, at each edge and far beyond.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include <pixmill/pixmill.h>
#include <pixmill_stub/state.h>

#include "pixmill_fixture.h"

namespace {

using Pxm::PixelType;
using pixmill_test::make_image;
using pixmill_test::PixmillTest;

using Put = void (Pxm::ImageContext::*)(int32_t, int32_t, uint32_t);

struct PutCase {
  PixelType type;
  Put put;
  uint32_t value;
};

const PutCase kPuts[] = {
    {PixelType::bits1, &Pxm::ImageContext::put1, 1},
    {PixelType::bits8, &Pxm::ImageContext::put8, 0xA5},
    {PixelType::bits32, &Pxm::ImageContext::put32, 0x80402010},
};

TEST_F(PixmillTest, EveryPutDropsPixelsBeyondEachEdgeAndWritesTheCorners) {
  // A 10 x 6 image: columns 0 to 9, rows 0 to 5.
  const std::pair<int32_t, int32_t> outside[] = {
      {-1, 0},  {10, 0},  {0, -1},       {0, 6},       {-1, -1},     {10, 6},     {9, 6},
      {10, 5},  {-1, 5},  {INT_MIN, 0},  {INT_MAX, 3}, {3, INT_MIN}, {3, INT_MAX}, {-100000, 100000},
  };
  const std::pair<int32_t, int32_t> corners[] = {{0, 0}, {9, 0}, {0, 5}, {9, 5}};
  for (const PutCase& c : kPuts) {
    auto image = make_image(c.type, {10, 6});
    std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
    test_state::reset();
    for (const auto& [x, y] : outside) ((*context).*c.put)(x, y, c.value);
    EXPECT_EQ(pixmill_stub::state().dropped_pixels, static_cast<long long>(std::size(outside)));
    EXPECT_EQ(pixmill_stub::block_count(*image), 0) << "nothing outside reached a band";
    for (const auto& [x, y] : corners) ((*context).*c.put)(x, y, c.value);
    EXPECT_EQ(pixmill_stub::state().dropped_pixels, static_cast<long long>(std::size(outside)));
    for (const auto& [x, y] : corners) EXPECT_EQ(pixmill_stub::pixel_at(*image, x, y), c.value) << x << ", " << y;
    EXPECT_EQ(pixmill_stub::pixel_at(*image, 1, 1), 0u);
  }
}

TEST_F(PixmillTest, PutOfAnotherPixelTypeWritesNothing) {
  for (const PutCase& image_case : kPuts) {
    auto image = make_image(image_case.type, {4, 4});
    std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
    test_state::reset();
    long long other = 0;
    for (const PutCase& put_case : kPuts) {
      if (put_case.type == image_case.type) continue;
      ((*context).*put_case.put)(1, 1, put_case.value);
      ++other;
    }
    EXPECT_EQ(pixmill_stub::state().dropped_pixels, other);
    EXPECT_EQ(pixmill_stub::block_count(*image), 0);
  }
}

TEST_F(PixmillTest, PutsKeepTheBitsOfTheirTypeAndOverwrite) {
  auto bits = make_image(PixelType::bits1, {16, 2});
  std::unique_ptr<Pxm::ImageContext> bit_context(bits->createContext(1, 4));
  bit_context->put1(5, 1, 0xFFFFFFFE);  // bit 0 is 0: stays clear
  EXPECT_EQ(pixmill_stub::pixel_at(*bits, 5, 1), 0u);
  bit_context->put1(5, 1, 3);
  bit_context->put1(6, 1, 1);
  EXPECT_EQ(pixmill_stub::pixel_at(*bits, 5, 1), 1u);
  bit_context->put1(5, 1, 0);
  EXPECT_EQ(pixmill_stub::pixel_at(*bits, 5, 1), 0u);
  EXPECT_EQ(pixmill_stub::pixel_at(*bits, 6, 1), 1u) << "clearing a bit leaves its neighbour";

  auto bytes = make_image(PixelType::bits8, {4, 4});
  std::unique_ptr<Pxm::ImageContext> byte_context(bytes->createContext(1, 4));
  byte_context->put8(2, 3, 0x1FE);
  EXPECT_EQ(pixmill_stub::pixel_at(*bytes, 2, 3), 0xFEu);
}

TEST_F(PixmillTest, ThirtyTwoBitPixelsReadBackLittleEndian) {
  auto image = make_image(PixelType::bits32, {2, 1});
  std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
  context->put32(1, 0, 0x11223344);
  const auto rows = pixmill_test::read_rows(*image, {2, 1}, {0, 0});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], (std::vector<unsigned char>{0, 0, 0, 0, 0x44, 0x33, 0x22, 0x11}));
}

struct RowCase {
  const char* what;
  int32_t row;
  int32_t first;
  int32_t count;
  int32_t first_written;  // column of the first pixel kept; -1 when none is
  int32_t kept;
};

// A 10 x 4 image; the data's pixel j has the value j + 1.
const RowCase kRows[] = {
    {"inside", 1, 2, 5, 2, 5},
    {"over the left edge", 1, -3, 6, 0, 3},
    {"over the right edge", 2, 8, 5, 8, 2},
    {"over both edges", 0, -2, 14, 0, 10},
    {"left of the image", 1, -5, 5, -1, 0},
    {"right of the image", 1, 10, 3, -1, 0},
    {"above the image", -1, 0, 10, -1, 0},
    {"below the image", 4, 0, 10, -1, 0},
    {"far left", 3, INT_MIN, 20, -1, 0},
    {"ends past the 32-bit range", 3, INT_MAX - 1, 20, -1, 0},
};

TEST_F(PixmillTest, PutRowKeepsOnlyThePixelsInsideTheImage) {
  for (const PixelType type : {PixelType::bits8, PixelType::bits32}) {
    for (const RowCase& c : kRows) {
      auto image = make_image(type, {10, 4});
      std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
      test_state::reset();
      std::vector<uint32_t> words(static_cast<std::size_t>(c.count));
      std::vector<unsigned char> bytes(words.size());
      for (std::size_t j = 0; j < words.size(); ++j) {
        words[j] = static_cast<uint32_t>(j + 1);
        bytes[j] = static_cast<unsigned char>(j + 1);
      }
      context->putRow(c.row, c.first, c.count, type == PixelType::bits8 ? static_cast<const void*>(bytes.data()) : words.data());
      EXPECT_EQ(pixmill_stub::state().dropped_pixels, c.count - c.kept) << c.what;
      for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 10; ++x) {
          const bool written = c.kept > 0 && y == c.row && x >= c.first_written && x < c.first_written + c.kept;
          const uint32_t expected = written ? static_cast<uint32_t>(x - c.first + 1) : 0;
          EXPECT_EQ(pixmill_stub::pixel_at(*image, x, y), expected) << c.what << " at " << x << ", " << y;
        }
      }
    }
  }
}

TEST_F(PixmillTest, PutRowOfOneBitPixelsShiftsBitsAcrossBytes) {
  // 80 columns; runs that start mid-byte, cross byte edges and are clipped.
  const unsigned char pattern[] = {0xB3, 0x5C, 0xE1, 0x0F, 0x96, 0x7A, 0x3C, 0xD2};
  const auto bit = [&](int32_t j) { return static_cast<uint32_t>(pattern[j / 8] >> (7 - j % 8) & 1); };
  struct Case {
    int32_t first;
    int32_t count;
  };
  for (const Case c : {Case{29, 40}, Case{-11, 50}, Case{0, 64}, Case{3, 5}, Case{75, 30}}) {
    auto image = make_image(PixelType::bits1, {80, 2});
    std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
    const int32_t count = std::min(c.count, 64);
    context->putRow(1, c.first, count, pattern);
    for (int32_t x = 0; x < 80; ++x) {
      const int32_t j = x - c.first;
      const uint32_t expected = j >= 0 && j < count ? bit(j) : 0;
      EXPECT_EQ(pixmill_stub::pixel_at(*image, x, 1), expected) << "first " << c.first << ", column " << x;
      EXPECT_EQ(pixmill_stub::pixel_at(*image, x, 0), 0u);
    }
  }
}

TEST_F(PixmillTest, PutRowOfFillPixelsTakesNoBlockAndOtherPixelsOnlyWhatTheyNeed) {
  auto image = make_image(PixelType::bits32, {100, 40}, 0x00FFFFFF);
  std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
  const std::vector<uint32_t> white(100, 0x00FFFFFF);
  context->putRow(5, 0, 100, white.data());
  EXPECT_EQ(pixmill_stub::block_count(*image), 0);

  // Ten equal pixels: one run in the band's first block.
  std::vector<uint32_t> black(10, 0);
  context->putRow(5, 30, 10, black.data());
  EXPECT_EQ(pixmill_stub::block_count(*image), 1);
  EXPECT_EQ(pixmill_stub::run_count(*image), 1);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 29, 5), 0x00FFFFFFu);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 30, 5), 0u);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 39, 5), 0u);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 40, 5), 0x00FFFFFFu);
  // Once the band holds something, fill pixels are kept too: they may cover what is under them.
  context->putRow(5, 0, 100, white.data());
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 30, 5), 0x00FFFFFFu);

  auto bits = make_image(PixelType::bits1, {100, 4});
  std::unique_ptr<Pxm::ImageContext> bit_context(bits->createContext(1, 4));
  const unsigned char clear[13] = {};
  bit_context->putRow(0, 3, 100, clear);
  EXPECT_EQ(pixmill_stub::block_count(*bits), 0);
}

TEST_F(PixmillTest, PutRowWithNothingToWriteDoesNothing) {
  auto image = make_image(PixelType::bits8, {10, 4});
  std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
  const unsigned char data[4] = {1, 2, 3, 4};
  context->putRow(0, 0, 0, data);
  context->putRow(0, 0, -4, data);
  context->putRow(0, 0, 4, nullptr);
  EXPECT_EQ(pixmill_stub::block_count(*image), 0);
  EXPECT_EQ(pixmill_stub::state().dropped_pixels, 0);
}

TEST_F(PixmillTest, AWriteWhoseBlockCannotBeHadThrowsAndLeavesTheImageAsItWas) {
  // 200 columns of 32 bits: a band of 32 rows takes 25600 bytes of pixels, and its list starts in a
  // block of 256 bytes, 16 runs of 16 bytes.
  auto image = make_image(PixelType::bits32, {200, 64});
  std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
  {
    test_state::Failure failure(pixmill_stub::kBlock);
    EXPECT_THROW(context->put32(1, 1, 9), std::bad_alloc);
  }
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 1, 1), 0u);
  EXPECT_EQ(pixmill_stub::block_count(*image), 0);
  // A row of a run, literal pixels and a run.
  std::vector<uint32_t> row(200, 7);
  for (int32_t x = 100; x < 120; ++x) row[x] = static_cast<uint32_t>(x);
  {
    test_state::Failure failure(pixmill_stub::kBlock, test_state::from_then_on());
    EXPECT_THROW(context->putRow(40, 0, 200, row.data()), std::bad_alloc);
  }
  for (const int32_t x : {0, 110, 199}) EXPECT_EQ(pixmill_stub::pixel_at(*image, x, 40), 0u) << x;
  EXPECT_EQ(pixmill_stub::block_count(*image), 0);

  // Fifteen single pixels fill the first block but for one run: the row's first run fits, its
  // literal pixels need the block to grow, which fails; the first run goes with the rest.
  for (int32_t i = 0; i < 15; ++i) context->put32(2 * i, 0, static_cast<uint32_t>(i + 1));
  ASSERT_EQ(pixmill_stub::run_count(*image), 15);
  {
    test_state::Failure failure(pixmill_stub::kBlock);
    EXPECT_THROW(context->putRow(1, 0, 200, row.data()), std::bad_alloc);
  }
  EXPECT_EQ(pixmill_stub::run_count(*image), 15);
  for (const int32_t x : {0, 99, 110, 199}) EXPECT_EQ(pixmill_stub::pixel_at(*image, x, 1), 0u) << x;
  // Without the failure the same row is written whole, after what was there.
  context->putRow(1, 0, 200, row.data());
  EXPECT_EQ(pixmill_stub::run_count(*image), 15 + 3);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 0, 1), 7u);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 110, 1), 110u);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 199, 1), 7u);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 28, 0), 15u);
}

// A row whose runs extend runs already in the band (below, above or beside them, up to the whole
// band) and whose literal pixels then cannot be had is taken back whole: the runs it extended are as
// they were, and the image reads as before the write.
TEST_F(PixmillTest, AFailedRowTakesBackTheRunsItExtended) {
  struct Case {
    const char* what;
    Pxm::Size size;  // 8 bits, bands of 32 rows
    int32_t dot_row;
    int32_t dots;  // single pixels three columns apart, a run each, written first
    // Then a run of one pixel value, the list's last.
    int32_t run_row, run_left, run_count;
    uint8_t run_pixel;
    // The row that fails: its fills (pixel, count), then `literals` pixels that need the list's block
    // to grow.
    int32_t row, left;
    std::vector<std::pair<uint8_t, int32_t>> fills;
    int32_t literals;
  };
  // 400 x 32: the list's first block holds 16 runs, full after 15 dots and the run, or holding one
  // run more after 14. 600 x 33: the last band is one row, which a run of 600 pixels covers whole.
  const Case cases[] = {
      {"extends the run above it", {400, 32}, 25, 15, 0, 0, 100, 5, 1, 0, {{5, 100}}, 10},
      {"extends the run below it", {400, 32}, 25, 15, 5, 0, 100, 5, 4, 0, {{5, 100}}, 10},
      {"extends the run beside it", {400, 32}, 25, 15, 0, 0, 100, 5, 0, 100, {{5, 100}}, 10},
      {"extends a run and starts another", {400, 32}, 25, 14, 0, 0, 100, 5, 1, 0, {{5, 100}, {9, 40}}, 10},
      {"starts a run", {400, 32}, 25, 14, 0, 0, 100, 5, 1, 0, {{7, 100}}, 10},
      {"extends the run beside it over the whole band", {600, 33}, 32, 10, 32, 40, 560, 5, 32, 0, {{5, 40}}, 300},
      {"extends a run of the fill pixel over the whole band", {600, 33}, 32, 10, 32, 40, 560, 0, 32, 0, {{0, 40}},
       300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto image = make_image(PixelType::bits8, c.size);
    std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
    for (int32_t i = 0; i < c.dots; ++i) context->put8(3 * i, c.dot_row, static_cast<uint32_t>(i + 1));
    pixmill_test::fill_rectangle(*context, c.run_left, c.run_row, c.run_count, 1, c.run_pixel);
    ASSERT_EQ(pixmill_stub::run_count(*image), c.dots + 1);
    std::vector<uint8_t> row;
    for (const auto& [pixel, count] : c.fills) row.insert(row.end(), static_cast<std::size_t>(count), pixel);
    for (int32_t j = 0; j < c.literals; ++j) row.push_back(static_cast<uint8_t>(100 + j % 150));
    const auto count = static_cast<int32_t>(row.size());

    const auto before = pixmill_test::read_rows(*image, c.size, {0, 0});
    const long long bytes = pixmill_stub::state().live_block_bytes;
    {
      test_state::Failure failure(pixmill_stub::kBlock);
      EXPECT_THROW(context->putRow(c.row, c.left, count, row.data()), std::bad_alloc);
    }
    EXPECT_EQ(pixmill_test::read_rows(*image, c.size, {0, 0}), before);
    EXPECT_EQ(pixmill_stub::run_count(*image), c.dots + 1);
    EXPECT_EQ(pixmill_stub::state().live_block_bytes, bytes);
    // Written again, the row lands over what was there.
    context->putRow(c.row, c.left, count, row.data());
    for (int32_t x = 0; x < count; ++x) {
      ASSERT_EQ(pixmill_stub::pixel_at(*image, c.left + x, c.row), row[static_cast<std::size_t>(x)]) << x;
    }
    EXPECT_EQ(pixmill_stub::pixel_at(*image, c.run_left + c.run_count - 1, c.run_row), c.run_pixel);
  }
}

TEST_F(PixmillTest, BandThatCannotTurnIntoPixelsThrowsAndKeepsItsList) {
  // 100 columns of 32 bits, bands of 8 rows (code 3): 3200 bytes of pixels, so a list of at most
  // 200 runs; the band's own block then holds them all and needs only the scratch band to turn.
  auto image = make_image(PixelType::bits32, {100, 16}, 0, 3);
  std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
  // Single pixels that extend no run.
  for (int32_t i = 0; i < 200; ++i) context->put32(i % 50 * 2, i / 50, static_cast<uint32_t>(i + 1));
  ASSERT_EQ(pixmill_stub::run_count(*image), 200);
  ASSERT_EQ(pixmill_stub::state().live_block_bytes, 3200);
  {
    test_state::Failure failure(pixmill_stub::kBlock);
    EXPECT_THROW(context->put32(99, 7, 5), std::bad_alloc);
  }
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 99, 7), 0u);
  EXPECT_EQ(pixmill_stub::run_count(*image), 200);
  EXPECT_EQ(pixmill_stub::state().live_block_bytes, 3200);
  context->put32(99, 7, 5);
  EXPECT_EQ(pixmill_stub::run_count(*image), 0) << "the band is held as its pixels";
  EXPECT_EQ(pixmill_stub::state().live_block_bytes, 3200 + 3200) << "its pixels in its list's block, and the scratch band";
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 99, 7), 5u);
  for (int32_t i = 0; i < 200; ++i) {
    EXPECT_EQ(pixmill_stub::pixel_at(*image, i % 50 * 2, i / 50), static_cast<uint32_t>(i + 1)) << i;
  }
}

}  // namespace

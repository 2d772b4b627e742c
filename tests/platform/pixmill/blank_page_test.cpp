// Memory of a large page: a blank A2 sheet at 720 dots per inch costs its band index only, made and
// read back row by row, and what is drawn costs by what it is, not by the area it covers.
#include <gtest/gtest.h>

#include <memory>

#include <pixmill/pixmill.h>
#include <pixmill_stub/state.h>

#include "pixmill_fixture.h"

namespace {

using Pxm::PixelType;
using pixmill_test::fill_rectangle;
using pixmill_test::PixmillTest;

// A2 is 420 x 594 mm: 420 / 25.4 * 720 = 11905.5 and 594 / 25.4 * 720 = 16837.8 dots, so a page of
// 11906 x 16838, whose image has one column and one row more.
constexpr Pxm::Size kA2At720{11907, 16839};
// Bands of 32 rows (code 5): ceil(16839 / 32) = 527 bands, one 64-byte entry each.
constexpr long long kA2IndexBytes = 527 * 64;
// The first slab: 32 chunks of 2 KiB, the first of them its header.
constexpr long long kSlabBytes = 32 * 2048;

std::unique_ptr<Pxm::Image> blank_page(PixelType type) {
  auto model = pixmill_test::model_of(type);
  Pxm::ImagePixel zero(model.pixelType());
  zero.setToZero();
  std::unique_ptr<Pxm::Image> image(new Pxm::Image(kA2At720, model, zero, 5));
  image->set_fill_pixel(zero);
  image->clear();
  return image;
}

TEST_F(PixmillTest, BlankA2PageAt720DpiMadeAndReadRowByRowTakesNoBlock) {
  for (const PixelType type : {PixelType::bits1, PixelType::bits8, PixelType::bits32}) {
    auto image = blank_page(type);
    ASSERT_TRUE(image->is_valid());
    std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(pixmill_stub::state().live_index_bytes, kA2IndexBytes);

    std::unique_ptr<Pxm::RowReader> reader(image->row_reader(kA2At720, {0, 0}, 0));
    ASSERT_NE(reader, nullptr);
    Pxm::DataBuffer buffer;
    ASSERT_TRUE(buffer.setSize(4 * static_cast<std::size_t>(reader->row_width())));
    int32_t rows = 0;
    bool all_zero = true;
    while (reader->rows_left() > 0) {
      ASSERT_TRUE(reader->read_row(buffer));
      // Every pixel of the first, a middle and the last row; the others are counted.
      if (rows == 0 || rows == 8419 || rows == 16838) {
        for (std::size_t i = 0; i < reader->row_bytes(); ++i) all_zero = all_zero && buffer.data()[i] == 0;
      }
      ++rows;
    }
    EXPECT_EQ(rows, 16839);
    EXPECT_TRUE(all_zero);
    EXPECT_EQ(pixmill_stub::block_count(*image), 0);
    EXPECT_EQ(pixmill_stub::state().live_blocks, 0);
    EXPECT_EQ(pixmill_stub::state().live_block_bytes, 0);
    EXPECT_EQ(pixmill_stub::state().live_index_bytes, kA2IndexBytes) << "kilobytes, not hundreds of megabytes";
  }
}

TEST_F(PixmillTest, OneDrawnPixelOfTheA2PageCostsOneSlabAndOneRun) {
  for (const PixelType type : {PixelType::bits1, PixelType::bits8, PixelType::bits32}) {
    auto image = blank_page(type);
    std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
    const uint32_t ink = 1;
    switch (type) {
      case PixelType::bits1: context->put1(11906, 16838, ink); break;
      case PixelType::bits8: context->put8(11906, 16838, ink); break;
      default: context->put32(11906, 16838, ink); break;
    }
    EXPECT_EQ(pixmill_stub::pixel_at(*image, 11906, 16838), ink);
    EXPECT_EQ(pixmill_stub::run_count(*image), 1);
    EXPECT_EQ(pixmill_stub::state().live_blocks, 1);
    EXPECT_EQ(pixmill_stub::state().live_block_bytes, kSlabBytes);
    EXPECT_EQ(pixmill_stub::state().live_index_bytes, kA2IndexBytes);
    image->clear();
    EXPECT_EQ(pixmill_stub::state().live_blocks, 0);
    EXPECT_EQ(pixmill_stub::state().live_block_bytes, 0);
  }
}

TEST_F(PixmillTest, SlabsDoubleFromTheFirstUpToTwoMebibytes) {
  auto image = blank_page(PixelType::bits8);
  std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
  // 382 pixels two columns apart on the top row of each of the 527 bands: 382 runs, which take four
  // chunks of 127 runs a band, 2108 chunks in all. Slabs of 32, 64, 128, 256, 512 and 1024 chunks hand
  // out 2010 (each keeps one for its header); one more slab of 1024 chunks, 2 MiB, holds the rest.
  for (int32_t band = 0; band < 527; ++band) {
    for (int32_t k = 0; k < 382; ++k) context->put8(2 * k, 32 * band, 0xC8);
  }
  EXPECT_EQ(pixmill_stub::run_count(*image), 527 * 382);
  EXPECT_EQ(pixmill_stub::state().live_blocks, 7);
  EXPECT_EQ(pixmill_stub::state().live_block_bytes, (32 + 64 + 128 + 256 + 512 + 1024 + 1024) * 2048LL);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 762, 32 * 526), 0xC8u);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 763, 32 * 526), 0u);
  image->clear();
  EXPECT_EQ(pixmill_stub::state().live_blocks, 0);
  EXPECT_EQ(pixmill_stub::state().live_block_bytes, 0);
}

TEST_F(PixmillTest, AFilledRectangleCostsOneRunPerBandWhateverItsArea) {
  // A 3-pixel line and a rectangle 2000 pixels wide, both over rows 16 to 1615: 51 bands, from the
  // one of rows 0 to 31 to the one of rows 1600 to 1631.
  auto image = blank_page(PixelType::bits8);
  std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
  fill_rectangle(*context, 5000, 16, 3, 1600, 0xC8);
  EXPECT_EQ(pixmill_stub::run_count(*image), 51);
  const long long line_bytes = pixmill_stub::state().live_block_bytes;
  image->clear();
  fill_rectangle(*context, 10, 16, 2000, 1600, 0xC8);
  EXPECT_EQ(pixmill_stub::run_count(*image), 51);
  EXPECT_EQ(pixmill_stub::state().live_block_bytes, line_bytes) << "the area drawn costs nothing";
  // 51 chunks of 2 KiB: the first slab's 31 (its first chunk holds the slab's header) and 20 of the
  // second, twice as large.
  EXPECT_EQ(line_bytes, 3 * kSlabBytes);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 10, 16), 0xC8u);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 2009, 1615), 0xC8u);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 2010, 1615), 0u);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 10, 1616), 0u);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 9, 16), 0u);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 10, 15), 0u);
}

TEST_F(PixmillTest, ARectangleOverWholeBandsLeavesOneRunInEachWhateverWasDrawnBefore) {
  auto image = blank_page(PixelType::bits8);
  std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
  // Dots all over rows 64 to 127 (bands 2 and 3), then a rectangle of the full width over them.
  for (int32_t y = 64; y < 128; y += 3) {
    for (int32_t x = 0; x < 11907; x += 97) context->put8(x, y, 7);
  }
  EXPECT_GT(pixmill_stub::run_count(*image), 1000);
  fill_rectangle(*context, 0, 64, 11907, 64, 9);
  EXPECT_EQ(pixmill_stub::run_count(*image), 2);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 97, 67), 9u);
  // The fill pixel over the whole of a band empties it.
  fill_rectangle(*context, 0, 64, 11907, 32, 0);
  EXPECT_EQ(pixmill_stub::run_count(*image), 1);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 97, 67), 0u);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 97, 97), 9u);
}

}  // namespace

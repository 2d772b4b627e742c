// Memory of a large page: a blank A2 sheet at 720 dots per inch costs its band index only, made and
// read back row by row, and what is drawn costs by what it is, not by the area it covers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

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
// The first block of a band's list: 16 runs of 16 bytes.
constexpr long long kFirstListBytes = 256;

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

TEST_F(PixmillTest, OneDrawnPixelOfTheA2PageCostsOneSmallBlockAndOneRun) {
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
    EXPECT_EQ(pixmill_stub::state().live_block_bytes, kFirstListBytes);
    EXPECT_EQ(pixmill_stub::state().live_index_bytes, kA2IndexBytes);
    image->clear();
    EXPECT_EQ(pixmill_stub::state().live_blocks, 0);
    EXPECT_EQ(pixmill_stub::state().live_block_bytes, 0);
  }
}

TEST_F(PixmillTest, ABandsListDoublesUpToTheBandsPixelsAndThenBecomesThem) {
  auto image = blank_page(PixelType::bits8);
  std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
  // Single pixels two columns apart on every other row of band 1 (rows 32 to 63), a run of 16 bytes
  // each: the list's block doubles from 256 bytes. The band's pixels take 32 x 11907 = 381024 bytes,
  // 23814 runs; the block stops there.
  struct Step {
    int32_t runs;
    long long block_bytes;
  };
  const Step steps[] = {{1, 256}, {16, 256}, {17, 512}, {382, 8192}, {16384, 262144}, {16385, 381024},
                        {23814, 381024}};
  int32_t written = 0;
  const auto put = [&](int32_t runs) {
    for (; written < runs; ++written) context->put8(2 * (written % 5954), 32 + 2 * (written / 5954), 0xC8);
  };
  for (const Step& step : steps) {
    put(step.runs);
    EXPECT_EQ(pixmill_stub::run_count(*image), step.runs);
    EXPECT_EQ(pixmill_stub::state().live_blocks, 1) << step.runs;
    EXPECT_EQ(pixmill_stub::state().live_block_bytes, step.block_bytes) << step.runs;
  }
  // One run more: the band turns into its pixels, in the same block, played back through the
  // scratch band.
  put(23815);
  EXPECT_EQ(pixmill_stub::run_count(*image), 0);
  EXPECT_EQ(pixmill_stub::state().live_blocks, 2);
  EXPECT_EQ(pixmill_stub::state().live_block_bytes, 2 * 381024);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 2 * 5953, 32), 0xC8u);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 2 * 5953 + 1, 32), 0u);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 2 * (23814 % 5954), 32 + 2 * (23814 / 5954)), 0xC8u);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 0, 33), 0u);
  image->clear();
  EXPECT_EQ(pixmill_stub::state().live_blocks, 0);
  EXPECT_EQ(pixmill_stub::state().live_block_bytes, 0);
}

TEST_F(PixmillTest, APageOfPixelsThatNoListHoldsCostsItsRawSizeAndOneBandMore) {
  // 4000 columns of 32 bits by 640 rows: 20 bands of 512000 bytes. Every row alternates two pixel
  // values, a literal run of 16016 bytes, so each band's 32nd row passes its bytes and the band
  // turns into its pixels; over it, the same once more.
  constexpr long long kBandBytes = 32 * 4000 * 4;
  auto image = pixmill_test::make_image(PixelType::bits32, {4000, 640});
  std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
  std::vector<uint32_t> row(4000);
  long long peak = 0;
  for (int pass = 0; pass < 2; ++pass) {
    for (int32_t y = 0; y < 640; ++y) {
      for (int32_t x = 0; x < 4000; ++x) row[static_cast<std::size_t>(x)] = static_cast<uint32_t>((x + y + pass) % 2 + 1);
      context->putRow(y, 0, 4000, row.data());
      peak = std::max(peak, pixmill_stub::state().live_block_bytes);
    }
  }
  EXPECT_EQ(pixmill_stub::state().live_block_bytes, 21 * kBandBytes);
  EXPECT_LE(peak, 21 * kBandBytes);
  EXPECT_EQ(pixmill_stub::run_count(*image), 0);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 0, 0), 2u);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 3999, 639), 2u);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 3998, 639), 1u);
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
  // One first block of a list in each of the 51 bands.
  EXPECT_EQ(line_bytes, 51 * kFirstListBytes);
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

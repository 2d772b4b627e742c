// Memory of a large page: a blank A2 sheet at 720 dots per inch costs its tile index only, made and
// read back row by row, and a drawn pixel costs one tile and one row of tile slots.
#include <gtest/gtest.h>

#include <memory>

#include <pixmill/pixmill.h>
#include <pixmill_stub/state.h>

#include "pixmill_fixture.h"

namespace {

using Pxm::PixelType;
using pixmill_test::PixmillTest;

// A2 is 420 x 594 mm: 420 / 25.4 * 720 = 11905.5 and 594 / 25.4 * 720 = 16837.8 dots, so a page of
// 11906 x 16838, whose image has one column and one row more.
constexpr Pxm::Size kA2At720{11907, 16839};
// Tiles of 32 pixels (code 5): ceil(16839 / 32) = 527 bands, one 8-byte slot each.
constexpr long long kA2IndexBytes = 527 * 8;
// ceil(11907 / 32) = 373 tile slots in a band's row.
constexpr long long kA2BandRowBytes = 373 * 8;

std::unique_ptr<Pxm::Image> blank_page(PixelType type) {
  auto model = pixmill_test::model_of(type);
  Pxm::ImagePixel zero(model.pixelType());
  zero.setToZero();
  std::unique_ptr<Pxm::Image> image(new Pxm::Image(kA2At720, model, zero, 5));
  image->set_fill_pixel(zero);
  image->clear();
  return image;
}

TEST_F(PixmillTest, BlankA2PageAt720DpiMadeAndReadRowByRowTakesNoTile) {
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
    EXPECT_EQ(pixmill_stub::tile_count(*image), 0);
    EXPECT_EQ(pixmill_stub::state().live_tiles, 0);
    EXPECT_EQ(pixmill_stub::state().live_tile_bytes, 0);
    EXPECT_EQ(pixmill_stub::state().live_index_bytes, kA2IndexBytes) << "kilobytes, not hundreds of megabytes";
  }
}

TEST_F(PixmillTest, OneDrawnPixelOfTheA2PageCostsOneTileAndOneRowOfSlots) {
  struct Case {
    PixelType type;
    long long tile_bytes;  // 32 x 32 pixels
  };
  for (const Case c : {Case{PixelType::bits1, 128}, Case{PixelType::bits8, 1024}, Case{PixelType::bits32, 4096}}) {
    auto image = blank_page(c.type);
    std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
    const uint32_t ink = 1;
    switch (c.type) {
      case PixelType::bits1: context->put1(11906, 16838, ink); break;
      case PixelType::bits8: context->put8(11906, 16838, ink); break;
      default: context->put32(11906, 16838, ink); break;
    }
    EXPECT_EQ(pixmill_stub::pixel_at(*image, 11906, 16838), ink);
    EXPECT_EQ(pixmill_stub::state().live_tiles, 1);
    EXPECT_EQ(pixmill_stub::state().live_tile_bytes, c.tile_bytes);
    EXPECT_EQ(pixmill_stub::state().live_index_bytes, kA2IndexBytes + kA2BandRowBytes);
    image->clear();
    EXPECT_EQ(pixmill_stub::state().live_index_bytes, kA2IndexBytes);
  }
}

}  // namespace

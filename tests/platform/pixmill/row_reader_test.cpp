// Row readers: regions by origin and size, parts outside the image read as the fill pixel, 1-bit
// rows in whole words, rows counted down, and buffers too small to take a row.
#include <gtest/gtest.h>

#include <cstring>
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
using Bytes = std::vector<unsigned char>;

// An 8-bit image of 6 x 4 pixels whose pixel (x, y) is 10 * y + x + 1; fill pixel 0xEE.
std::unique_ptr<Pxm::Image> numbered_image() {
  // Fill 0xEE never matches a numbered pixel (1 to 36), so any 0xEE read proves the byte came from
  // outside the image.
  auto image = make_image(PixelType::bits8, {6, 4}, 0xEE);
  std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
  for (int32_t y = 0; y < 4; ++y) {
    // Values run 1 to 6 in row 0 and 31 to 36 in row 3; for example pixel (2, 1) is 10 * 1 + 2 + 1
    // = 13.
    for (int32_t x = 0; x < 6; ++x) context->put8(x, y, static_cast<uint32_t>(10 * y + x + 1));
  }
  return image;
}

// One region to read: rows holds the expected bytes top row first, one byte per 8-bit pixel, so
// each row has size.width entries.
struct RegionCase {
  const char* what;
  Pxm::Size size;
  Pxm::Point origin;
  std::vector<Bytes> rows;
};

TEST_F(PixmillTest, ReaderGivesTheRowsOfItsRegionTopFirstWithTheFillOutsideTheImage) {
  // For "over the top left", origin (-2, -1) makes the first row wholly above the image and only
  // the last byte of the second row pixel (0, 0), value 1. "far away" puts the origin at the int32
  // limits, so the region's far edges lie past them, yet every byte still reads as the fill.
  const RegionCase cases[] = {
      {"whole image", {6, 4}, {0, 0}, {{1, 2, 3, 4, 5, 6}, {11, 12, 13, 14, 15, 16}, {21, 22, 23, 24, 25, 26}, {31, 32, 33, 34, 35, 36}}},
      {"inner region", {3, 2}, {2, 1}, {{13, 14, 15}, {23, 24, 25}}},
      {"over the top left", {3, 2}, {-2, -1}, {{0xEE, 0xEE, 0xEE}, {0xEE, 0xEE, 1}}},
      {"over the bottom right", {3, 3}, {4, 2}, {{25, 26, 0xEE}, {35, 36, 0xEE}, {0xEE, 0xEE, 0xEE}}},
      {"wider than the image", {8, 1}, {-1, 3}, {{0xEE, 31, 32, 33, 34, 35, 36, 0xEE}}},
      {"beside the image", {2, 1}, {6, 0}, {{0xEE, 0xEE}}},
      {"far away", {2, 1}, {INT32_MIN, INT32_MAX}, {{0xEE, 0xEE}}},
  };
  const auto image = numbered_image();
  for (const RegionCase& c : cases) {
    std::unique_ptr<Pxm::RowReader> reader(image->row_reader(c.size, c.origin, 0));
    ASSERT_NE(reader, nullptr) << c.what;
    EXPECT_EQ(reader->row_width(), c.size.width) << c.what;
    // At 8 bits a row takes exactly one byte per pixel, with no padding.
    EXPECT_EQ(reader->row_bytes(), static_cast<std::size_t>(c.size.width)) << c.what;
    // read_rows takes the image, not this reader, so the rows come from a separate read of the
    // same region.
    EXPECT_EQ(read_rows(*image, c.size, c.origin), c.rows) << c.what;
  }
}

TEST_F(PixmillTest, RowsLeftCountsDownAndNoRowIsReadAfterTheLast) {
  const auto image = numbered_image();
  // Three rows from y = 1, so the last row read is image row 3, values 31 and 32.
  std::unique_ptr<Pxm::RowReader> reader(image->row_reader({2, 3}, {0, 1}, 0));
  Pxm::DataBuffer buffer;
  // The buffer is two bytes longer than row_bytes; the check below shows its tail stays zero.
  ASSERT_TRUE(buffer.setSize(4));
  for (const int32_t left : {3, 2, 1}) {
    EXPECT_EQ(reader->rows_left(), left);
    EXPECT_TRUE(reader->read_row(buffer));
  }
  EXPECT_EQ(reader->rows_left(), 0);
  EXPECT_EQ(Bytes(buffer.data(), buffer.data() + 4), (Bytes{31, 32, 0, 0})) << "only row_bytes are written";
  // Once rows_left is 0 a read fails and leaves the buffer as the last row left it.
  EXPECT_FALSE(reader->read_row(buffer));
  EXPECT_EQ(Bytes(buffer.data(), buffer.data() + 4), (Bytes{31, 32, 0, 0}));
}

TEST_F(PixmillTest, ReaderEndedEarlyOnRequestReadsNoMoreRows) {
  const auto image = numbered_image();
  std::unique_ptr<Pxm::RowReader> reader(image->row_reader({2, 4}, {0, 0}, 0));
  Pxm::DataBuffer buffer;
  ASSERT_TRUE(buffer.setSize(2));
  // With this failure set, the second read_row returns false and rows_left drops from 3 straight
  // to 0, not to 2.
  test_state::Failure failure(pixmill_stub::kReadRow, test_state::once(2));
  EXPECT_TRUE(reader->read_row(buffer));
  EXPECT_EQ(reader->rows_left(), 3);
  EXPECT_FALSE(reader->read_row(buffer)) << "the second read ends the reader";
  EXPECT_EQ(reader->rows_left(), 0);
  EXPECT_EQ(Bytes(buffer.data(), buffer.data() + 2), (Bytes{1, 2})) << "the buffer keeps the last row read";
  EXPECT_FALSE(reader->read_row(buffer));
  EXPECT_EQ(reader->rows_left(), 0);
}

TEST_F(PixmillTest, BufferSmallerThanARowTakesNothingAndTheRowStays) {
  const auto image = numbered_image();
  std::unique_ptr<Pxm::RowReader> reader(image->row_reader({6, 4}, {0, 0}, 0));
  Pxm::DataBuffer buffer;
  EXPECT_FALSE(reader->read_row(buffer)) << "an empty buffer";
  ASSERT_TRUE(buffer.setSize(5));
  // Five bytes is one short of the six the row needs: the read fails, writes nothing and does not
  // use up the row.
  EXPECT_FALSE(reader->read_row(buffer));
  EXPECT_EQ(Bytes(buffer.data(), buffer.data() + 5), (Bytes{0, 0, 0, 0, 0}));
  // Still 4, so the next read with a big enough buffer gets row 0.
  EXPECT_EQ(reader->rows_left(), 4);
  ASSERT_TRUE(buffer.setSize(6));
  EXPECT_TRUE(reader->read_row(buffer));
  EXPECT_EQ(Bytes(buffer.data(), buffer.data() + 6), (Bytes{1, 2, 3, 4, 5, 6}));
}

TEST_F(PixmillTest, OneBitRowsRunFromTheHighBitAndArePaddedWithZeroToWholeWords) {
  // Fill pixel 1, so the padding must not take the fill.
  auto image = make_image(PixelType::bits1, {40, 2}, 1);
  std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
  // Clearing bits gives, high bit first, 0x8F for columns 0 to 7 (1, 2, 3 clear), 0x7F for 8 to 15
  // and 0xBE for 32 to 39 (33 and 39 clear).
  for (const int32_t x : {1, 2, 3, 8, 33, 39}) context->put1(x, 0, 0);
  // Columns 0 to 39 then 24 bits of padding: 8 bytes.
  EXPECT_EQ(read_rows(*image, {40, 1}, {0, 0}),
            (std::vector<Bytes>{{0x8F, 0x7F, 0xFF, 0xFF, 0xBE, 0x00, 0x00, 0x00}}));
  // From column 3: columns 3 to 39, then column 40 outside (the fill, 1), then padding, which is 0
  // whatever the buffer held.
  std::unique_ptr<Pxm::RowReader> reader(image->row_reader({38, 1}, {3, 0}, 0));
  Pxm::DataBuffer buffer;
  ASSERT_TRUE(buffer.setSize(8));
  // Presetting 0xFF shows the reader writes the zero padding itself.
  std::memset(buffer.data(), 0xFF, 8);
  ASSERT_TRUE(reader->read_row(buffer));
  // Columns 3 to 10 give 0x7B; the last data bits are columns 35 to 40, that is 1111 0 then the
  // fill 1, followed by two padding zeros, 0xF4. 38 bits pad to 64, two 32-bit words.
  EXPECT_EQ(Bytes(buffer.data(), buffer.data() + 8), (Bytes{0x7B, 0xFF, 0xFF, 0xFD, 0xF4, 0x00, 0x00, 0x00}));
}

TEST_F(PixmillTest, ThirtyTwoBitRowReadsEveryPixelWrittenAndTheFillBetween) {
  // Pixels never written read as 0x00FFFFFF, the value given here.
  auto image = make_image(PixelType::bits32, {100, 3}, 0x00FFFFFF);
  std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
  for (const int32_t x : {31, 32, 95, 99}) context->put32(x, 1, static_cast<uint32_t>(x));
  const long long blocks = pixmill_stub::block_count(*image);
  const auto rows = read_rows(*image, {100, 3}, {0, 0});
  ASSERT_EQ(rows.size(), 3u);
  for (int32_t x = 0; x < 100; ++x) {
    uint32_t pixel;
    // Each pixel is four bytes at offset 4 * x, taken in the machine's byte order.
    std::memcpy(&pixel, rows[1].data() + 4 * x, 4);
    const bool written = x == 31 || x == 32 || x == 95 || x == 99;
    EXPECT_EQ(pixel, written ? static_cast<uint32_t>(x) : 0x00FFFFFFu) << x;
  }
  // The image's block count after reading all three rows equals the count before.
  EXPECT_EQ(pixmill_stub::block_count(*image), blocks) << "reading takes no memory";
}

// The reader is made before the write and still sees it, because row 1 is read only after pixel
// (1, 1) is set to 5.
TEST_F(PixmillTest, ReaderReadsTheImageAsItIsWhenEachRowIsRead) {
  auto image = make_image(PixelType::bits8, {2, 2});
  std::unique_ptr<Pxm::RowReader> reader(image->row_reader({2, 2}, {0, 0}, 0));
  std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
  Pxm::DataBuffer buffer;
  ASSERT_TRUE(buffer.setSize(2));
  ASSERT_TRUE(reader->read_row(buffer));
  context->put8(1, 1, 5);
  ASSERT_TRUE(reader->read_row(buffer));
  EXPECT_EQ(Bytes(buffer.data(), buffer.data() + 2), (Bytes{0, 5}));
}

}  // namespace

// Data models, palette models, pixel values and the bytes of a row of each pixel type.
#include <gtest/gtest.h>

#include <pixmill/pixmill.h>

#include "pixmill_fixture.h"

namespace {

using Pxm::PixelType;
using pixmill_test::PixmillTest;

// Each case is passed to DataModel's constructor as (data_type, code, bits); expected is the pixel
// type the model must report.
struct ModelCase {
  int32_t data_type;
  int32_t code;
  int32_t bits;
  PixelType expected;
};

TEST_F(PixmillTest, DataModelNamesAPixelTypeOnlyForTheKnownCombinations) {
  // Only data type 3 with code 0 and 1 bit, code 1 and 8 bits, or code 3 and 32 bits names a type;
  // a mismatched code and width, 16 or 24 bits, or another data type gives none.
  const ModelCase cases[] = {
      {3, 0, 1, PixelType::bits1},  {3, 1, 8, PixelType::bits8}, {3, 3, 32, PixelType::bits32},
      {3, 0, 8, PixelType::none},   {3, 1, 1, PixelType::none},  {3, 3, 24, PixelType::none},
      {3, 2, 16, PixelType::none},  {0, 3, 32, PixelType::none}, {4, 1, 8, PixelType::none},
  };
  for (const ModelCase& c : cases) {
    const Pxm::DataModel model(c.data_type, c.code, c.bits);
    EXPECT_EQ(model.pixelType(), c.expected) << c.data_type << ", " << c.code << ", " << c.bits;
    EXPECT_TRUE(model.palette().empty());
  }
}

TEST_F(PixmillTest, PaletteModelCopiesItsColoursAndRefusesAnyCountOutside1To256) {
  Pxm::RgbColor colors[257];
  for (int i = 0; i < 257; ++i) colors[i] = {static_cast<uint8_t>(i), 2, 3, static_cast<uint8_t>(i == 254 ? 0 : 255)};

  const Pxm::RgbPaletteModel full(256, colors);
  EXPECT_EQ(full.pixelType(), PixelType::bits8);
  ASSERT_EQ(full.palette().size(), 256u);
  EXPECT_EQ(full.palette()[254], (Pxm::RgbColor{254, 2, 3, 0}));
  // Changing the caller's array after construction must not reach the model's palette.
  colors[7].red = 99;
  EXPECT_EQ(full.palette()[7].red, 7) << "the model keeps its own copy";

  // A count of 0, a negative count or 257 leaves the model with no pixel type and an empty
  // palette.
  for (const int32_t count : {0, -1, 257}) {
    const Pxm::RgbPaletteModel refused(count, colors);
    EXPECT_EQ(refused.pixelType(), PixelType::none) << count;
    EXPECT_TRUE(refused.palette().empty()) << count;
  }
  EXPECT_EQ(Pxm::RgbPaletteModel(4, nullptr).pixelType(), PixelType::none);
}

TEST_F(PixmillTest, PixelKeepsOnlyTheBitsOfItsType) {
  struct Case {
    PixelType type;
    uint32_t value;
    uint32_t kept;
  };
  // Setting a value keeps only the type's bits: 1 bit keeps bit 0 (0xFFFFFFFE gives 0, 3 gives 1),
  // 8 bits keep the low byte, and none keeps nothing.
  const Case cases[] = {
      {PixelType::bits1, 0xFFFFFFFE, 0},    {PixelType::bits1, 3, 1},
      {PixelType::bits8, 0x1234, 0x34},     {PixelType::bits32, 0xDEADBEEF, 0xDEADBEEF},
      {PixelType::none, 0xDEADBEEF, 0},
  };
  for (const Case& c : cases) {
    Pxm::ImagePixel pixel(c.type);
    EXPECT_EQ(pixel.value(), 0u);
    pixel.set_value(c.value);
    EXPECT_EQ(pixel.value(), c.kept) << c.value;
    pixel.setToZero();
    EXPECT_EQ(pixel.value(), 0u);
  }
}

TEST_F(PixmillTest, RowBytesFollowTheRowLayout) {
  struct Case {
    PixelType type;
    int32_t width;
    std::size_t bytes;
  };
  // 1 bit: whole 32-bit words; 8 bits: one byte a pixel; 32 bits: four bytes a pixel.
  const Case cases[] = {
      {PixelType::bits1, 1, 4},      {PixelType::bits1, 32, 4},    {PixelType::bits1, 33, 8},
      {PixelType::bits1, 1000, 128}, {PixelType::bits8, 5, 5},     {PixelType::bits32, 1000, 4000},
      {PixelType::bits32, 0, 0},     {PixelType::bits8, -3, 0},    {PixelType::none, 10, 0},
  };
  // One-bit rows round up to whole words: 33 pixels need two words, 8 bytes, and 1000 need 32
  // words, 128 bytes; a width of zero or less, or no type, gives 0.
  for (const Case& c : cases) EXPECT_EQ(Pxm::rowBytes(c.type, c.width), c.bytes) << c.width;
}

}  // namespace

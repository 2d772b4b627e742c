// The row conversion, one row at a time, from page images of 32, 8 and 1 bits per pixel into the
// print module's output pixels; and the print module's error texts.
#include <gtest/gtest.h>
#include <pixmill/image.h>
#include <pixmill/image_context.h>
#include <test_state/test_state.h>

#include <cstdint>
#include <vector>

#include "driver/colour_table.h"
#include "driver/print_module_error_text.h"
#include "driver/raster_buffer.h"
#include "driver/row_conversion.h"

namespace {

constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kBlack = 0;
// A value no conversion writes: what a line holds where nothing was written.
constexpr uint32_t kUntouched = 0xDEADBEEF;

class Row_Conversion : public ::testing::Test {
 protected:
  void SetUp() override { test_state::reset(); }
  void TearDown() override { test_state::reset(); }

  // A page image of `kind` (0: 1 bit, 1: 8 bits, 3: 32 bits) of `width` x 2 pixels.
  void image(int32_t kind, int32_t width) {
    page.create_image(width, 2, kind, 0, 3);
    ASSERT_NE(page.context(), nullptr);
  }
  Row_Source source() const { return Row_Source(page.image()->row_reader(page.image()->size(), {0, 0}, 0)); }
  // The first row converted into a line of `pixels` (and one more, untouched).
  std::vector<uint32_t> first_row(int32_t bits, int32_t grey, int64_t pixels) {
    Row_Source rows = source();
    EXPECT_TRUE(rows.ready());
    std::vector<uint32_t> line(static_cast<size_t>(pixels) + 1, kUntouched);
    EXPECT_TRUE(convert_raster_row(rows, bits, grey, pixels, line.data()));
    return line;
  }

  Raster_Buffer page;
};

TEST_F(Row_Conversion, RgbPixelsWithBlackAndWhiteExchanged) {
  image(3, 5);
  page.context()->put32(0, 0, 0x00000000);  // paper: white
  page.context()->put32(1, 0, 0x00FFFFFF);  // black
  page.context()->put32(2, 0, 0x0000FFFF);  // 255, 255, 0 stays
  page.context()->put32(3, 0, 0x7F003264);  // the fourth byte is dropped
  page.context()->put32(4, 0, 0xFFFFFFFF);  // black, fourth byte set
  EXPECT_EQ(first_row(24, 0, 5), (std::vector<uint32_t>{kWhite, kBlack, 0x0000FFFF, 0x00003264, kBlack, kUntouched}));
}

TEST_F(Row_Conversion, RgbPixelsInGrey) {
  image(3, 4);
  page.context()->put32(0, 0, 0x003264C8);  // 200, 100, 50: (6000 + 5900 + 550) / 100 = 124
  page.context()->put32(1, 0, 0x005A5A5A);  // 90, 90, 90 stays
  page.context()->put32(2, 0, 0x00FF0000);  // blue 255: 11 x 255 / 100 = 28
  page.context()->put32(3, 0, 0x00FEFFFF);  // 255, 255, 254: (7650 + 15045 + 2794) / 100 = 254
  EXPECT_EQ(first_row(24, 1, 4), (std::vector<uint32_t>{0x007C7C7C, 0x005A5A5A, 0x001C1C1C, 0x00FEFEFE, kUntouched}));
}

TEST_F(Row_Conversion, PaletteIndicesThroughTheColourTable) {
  image(1, 3);
  index_rgb_table[0][0] = 1, index_rgb_table[0][1] = 2, index_rgb_table[0][2] = 3;
  index_rgb_table[255][0] = 0x1AB, index_rgb_table[255][1] = 0xCD, index_rgb_table[255][2] = 0x2EF;  // low bytes
  page.context()->put8(1, 0, 255);
  EXPECT_EQ(first_row(8, 0, 3), (std::vector<uint32_t>{0x00030201, 0x00EFCDAB, 0x00030201, kUntouched}));
}

TEST_F(Row_Conversion, BitsFromTheMostSignificantDown) {
  image(0, 40);  // two words of bits
  // 0xA0 in the first byte; pixel 33 in the second word.
  page.context()->put1(0, 0, 1);
  page.context()->put1(2, 0, 1);
  page.context()->put1(33, 0, 1);
  std::vector<uint32_t> expected(40, kWhite);
  expected[0] = expected[2] = expected[33] = kBlack;
  expected.push_back(kUntouched);
  EXPECT_EQ(first_row(1, 0, 40), expected);
}

TEST_F(Row_Conversion, OtherBitsWriteNothingButUseTheRow) {
  image(3, 2);
  Row_Source rows = source();
  std::vector<uint32_t> line(2, kUntouched);
  EXPECT_TRUE(convert_raster_row(rows, 16, 0, 2, line.data()));
  EXPECT_EQ(line, (std::vector<uint32_t>{kUntouched, kUntouched}));
  EXPECT_EQ(rows.reader()->rows_left(), 1);
}

TEST_F(Row_Conversion, NoFurtherRowOrTooManyPixels) {
  image(3, 2);
  Row_Source rows = source();
  std::vector<uint32_t> line(3, kUntouched);
  EXPECT_FALSE(convert_raster_row(rows, 24, 0, 3, line.data())) << "more pixels than a row holds";
  EXPECT_TRUE(convert_raster_row(rows, 24, 0, 2, line.data()));
  EXPECT_TRUE(convert_raster_row(rows, 24, 0, 2, line.data()));
  line.assign(3, kUntouched);
  EXPECT_FALSE(convert_raster_row(rows, 24, 0, 2, line.data()));
  EXPECT_EQ(line, (std::vector<uint32_t>(3, kUntouched)));
}

TEST_F(Row_Conversion, NoReaderOrNoBuffer) {
  Row_Source none(nullptr);
  EXPECT_FALSE(none.ready());
  uint32_t pixel = kUntouched;
  EXPECT_FALSE(convert_raster_row(none, 24, 0, 1, &pixel));
  image(3, 2);
  const test_state::Failure no_buffer("pixmill:DataBuffer::setSize");
  EXPECT_FALSE(source().ready());
}

TEST(Print_Module_Error_Text, ListedCodesAndOthers) {
  struct Case {
    int32_t code;
    const wchar_t* text;
  };
  for (const Case& c : {Case{-2, L"API Call Procedure Violation"}, Case{-4, L"Failed to write to memory."},
                        Case{-5, L"Incorrect handle used."},
                        Case{-10, L"An error has occurred. The cause cannot be identified."},
                        Case{-15, L"Spooler Error"}, Case{-3, L"Other Error"}, Case{0, L"Other Error"},
                        Case{15, L"Other Error"}, Case{INT32_MIN, L"Other Error"}}) {
    EXPECT_STREQ(print_module_error_text(c.code), c.text) << c.code;
  }
}

}  // namespace

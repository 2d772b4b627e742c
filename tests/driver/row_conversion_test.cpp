// The row conversion, one row at a time, from page images of 32, 8 and 1 bits per pixel into the
// print module's output pixels; and the print module's error texts.
#include <gtest/gtest.h>
#include <pixmill/image.h>
#include <pixmill/image_context.h>
#include <test_state/test_state.h>

#include <cstdint>
#include <utility>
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

  // A page image of `kind` one row of `pixels` wide, that row written whole (1-bit rows as the
  // pixels 0 and 1), converted with `bits` and `grey` into a line one pixel longer.
  template <class Pixel>
  std::vector<uint32_t> converted(int32_t kind, int32_t bits, int32_t grey, const std::vector<Pixel>& pixels) {
    const auto width = static_cast<int32_t>(pixels.size());
    image(kind, width);
    if (kind == 0) {
      std::vector<uint8_t> packed((pixels.size() + 7) / 8, 0);
      for (size_t j = 0; j < pixels.size(); ++j) {
        if (pixels[j] != 0) packed[j / 8] = static_cast<uint8_t>(packed[j / 8] | 0x80 >> (j % 8));
      }
      page.context()->putRow(0, 0, width, packed.data());
    } else {
      page.context()->putRow(0, 0, width, pixels.data());
    }
    return first_row(bits, grey, width);
  }

  Raster_Buffer page;
};

// Pixels given as (pixel, how many) in order.
template <class Pixel>
std::vector<Pixel> runs_of(const std::vector<std::pair<Pixel, size_t>>& runs) {
  std::vector<Pixel> pixels;
  for (const auto& [pixel, count] : runs) pixels.insert(pixels.end(), count, pixel);
  return pixels;
}

// What a converted row should hold: the expected pixels, then the untouched one past the row.
std::vector<uint32_t> line_of(const std::vector<std::pair<uint32_t, size_t>>& runs) {
  std::vector<uint32_t> line = runs_of(runs);
  line.push_back(kUntouched);
  return line;
}

struct Run_Case {
  const char* what;
  std::vector<std::pair<uint32_t, size_t>> page;      // page pixels
  std::vector<std::pair<uint32_t, size_t>> expected;  // output pixels
};

TEST_F(Row_Conversion, RgbPixelsWithBlackAndWhiteExchanged) {
  image(3, 5);
  page.context()->put32(0, 0, 0x00000000);  // paper: white
  page.context()->put32(1, 0, 0x00FFFFFF);  // black
  page.context()->put32(2, 0, 0x0000FFFF);  // 255, 255, 0 stays
  page.context()->put32(3, 0, 0x7F003264);  // the fourth byte is dropped
  page.context()->put32(4, 0, 0xFFFFFFFF);  // black, fourth byte set
  EXPECT_EQ(first_row(24, 0, 5), (std::vector<uint32_t>{kWhite, kBlack, 0x0000FFFF, 0x00003264, kBlack, kUntouched}));
  // The same pixels twice: a row is converted four pixels at a time and its last few one by one, so
  // each of them takes both ways.
  const std::vector<uint32_t> twice = {0x00000000, 0x00FFFFFF, 0x0000FFFF, 0x7F003264, 0xFFFFFFFF,
                                       0x00000000, 0x00FFFFFF, 0x0000FFFF, 0x7F003264, 0xFFFFFFFF};
  EXPECT_EQ(converted(3, 24, 0, twice), (std::vector<uint32_t>{kWhite, kBlack, 0x0000FFFF, 0x00003264, kBlack, kWhite,
                                                                kBlack, 0x0000FFFF, 0x00003264, kBlack, kUntouched}));
}

TEST_F(Row_Conversion, RgbPixelsInGrey) {
  image(3, 4);
  page.context()->put32(0, 0, 0x003264C8);  // 200, 100, 50: (6000 + 5900 + 550) / 100 = 124
  page.context()->put32(1, 0, 0x005A5A5A);  // 90, 90, 90 stays
  page.context()->put32(2, 0, 0x00FF0000);  // blue 255: 11 x 255 / 100 = 28
  page.context()->put32(3, 0, 0x00FEFFFF);  // 255, 255, 254: (7650 + 15045 + 2794) / 100 = 254
  EXPECT_EQ(first_row(24, 1, 4), (std::vector<uint32_t>{0x007C7C7C, 0x005A5A5A, 0x001C1C1C, 0x00FEFEFE, kUntouched}));
}

// Page pixels: paper, black, a colour, one that stays, paper with a fourth byte.
constexpr uint32_t kPaper = 0x00000000;
constexpr uint32_t kPageBlack = 0x00FFFFFF;
constexpr uint32_t kColour = 0x7F003264;  // prints 0x00003264
constexpr uint32_t kYellow = 0x0000FFFF;
constexpr uint32_t kPaperMarked = 0x7F000000;

TEST_F(Row_Conversion, RgbRowsOfRunsAndLonePixels) {
  const Run_Case cases[] = {
      {"one pixel", {{kColour, 1}}, {{0x00003264, 1}}},
      {"a pixel alone first, last and between runs",
       {{kColour, 1}, {kPaper, 5}, {kYellow, 1}, {kPageBlack, 3}, {kColour, 1}},
       {{0x00003264, 1}, {kWhite, 5}, {kYellow, 1}, {kBlack, 3}, {0x00003264, 1}}},
      {"runs of 7, 8 and 9", {{kPaper, 7}, {kPageBlack, 8}, {kPaper, 9}, {kYellow, 1}},
       {{kWhite, 7}, {kBlack, 8}, {kWhite, 9}, {kYellow, 1}}},
      {"long runs, over many blocks and to the row's end",
       {{kPageBlack, 17}, {kPaper, 300}, {kYellow, 2}, {kPageBlack, 600}},
       {{kBlack, 17}, {kWhite, 300}, {kYellow, 2}, {kBlack, 600}}},
      {"a long run that ends a pixel short of the row's end", {{kPaper, 1000}, {kColour, 1}},
       {{kWhite, 1000}, {0x00003264, 1}}},
      {"runs that end where a block of comparison ends",
       {{kPaper, 16}, {kYellow, 32}, {kPaper, 64}, {kPageBlack, 256}, {kPaper, 512}, {kYellow, 1}},
       {{kWhite, 16}, {kYellow, 32}, {kWhite, 64}, {kBlack, 256}, {kWhite, 512}, {kYellow, 1}}},
      {"runs that differ in the fourth byte only", {{kPaper, 10}, {kPaperMarked, 10}, {kPaper, 1}}, {{kWhite, 21}}},
  };
  for (const Run_Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(converted(3, 24, 0, runs_of(c.page)), line_of(c.expected));
  }
  // A row that alternates.
  std::vector<uint32_t> alternating;
  std::vector<uint32_t> expected;
  for (int i = 0; i < 33; ++i) {
    alternating.push_back(i % 2 == 0 ? kPaper : kPageBlack);
    expected.push_back(i % 2 == 0 ? kWhite : kBlack);
  }
  expected.push_back(kUntouched);
  EXPECT_EQ(converted(3, 24, 0, alternating), expected);
}

TEST_F(Row_Conversion, GreyRowsOfRunsAndMixedPixels) {
  // 200, 100, 50 gives 124; grey stays; blue 255 gives 28; paper and black stay white and black.
  const std::vector<uint32_t> page =
      runs_of<uint32_t>({{0x003264C8, 20}, {0x005A5A5A, 1}, {0x00FF0000, 3}, {kPaper, 9}, {0x003264C8, 1},
                         {kPageBlack, 2}, {0x00FEFFFF, 1}});
  EXPECT_EQ(converted(3, 24, 1, page),
            line_of({{0x007C7C7C, 20}, {0x005A5A5A, 1}, {0x001C1C1C, 3}, {kWhite, 9}, {0x007C7C7C, 1}, {kBlack, 2},
                     {0x00FEFEFE, 1}}));
}

TEST_F(Row_Conversion, IndexRowsOfRunsAndLonePixels) {
  index_rgb_table[3][0] = 0x10, index_rgb_table[3][1] = 0x20, index_rgb_table[3][2] = 0x30;
  index_rgb_table[7][0] = 0xFF, index_rgb_table[7][1] = 0xFF, index_rgb_table[7][2] = 0xFF;
  index_rgb_table[200][0] = 0, index_rgb_table[200][1] = 0, index_rgb_table[200][2] = 0;
  const std::vector<uint8_t> page =
      runs_of<uint8_t>({{7, 1}, {3, 20}, {7, 1}, {3, 1}, {200, 9}, {7, 70}, {3, 2}, {200, 300}, {3, 1}});
  EXPECT_EQ(converted(1, 8, 0, page), line_of({{0x00FFFFFF, 1}, {0x00302010, 20}, {0x00FFFFFF, 1}, {0x00302010, 1},
                                               {0, 9}, {0x00FFFFFF, 70}, {0x00302010, 2}, {0, 300}, {0x00302010, 1}}));
  // Runs that end where a block of comparison ends.
  EXPECT_EQ(converted(1, 8, 0, runs_of<uint8_t>({{3, 64}, {7, 128}, {3, 1024}, {200, 1}})),
            line_of({{0x00302010, 64}, {0x00FFFFFF, 128}, {0x00302010, 1024}, {0, 1}}));
  std::vector<uint8_t> alternating;
  std::vector<uint32_t> expected;
  for (int i = 0; i < 19; ++i) {
    alternating.push_back(i % 2 == 0 ? 3 : 200);
    expected.push_back(i % 2 == 0 ? 0x00302010 : 0);
  }
  expected.push_back(kUntouched);
  EXPECT_EQ(converted(1, 8, 0, alternating), expected);
}

// Runs of set and clear bits over the row's 32-bit words: a set bit is black, a clear one white.
TEST_F(Row_Conversion, BitRunsAcrossWords) {
  const Run_Case cases[] = {
      {"first and last pixel, runs across two words, an alternating stretch",
       {{1, 1}, {0, 29}, {1, 41}, {0, 1}, {1, 1}, {0, 1}, {1, 1}, {0, 1}, {1, 1}, {0, 19}, {1, 4}},
       {{kBlack, 1}, {kWhite, 29}, {kBlack, 41}, {kWhite, 1}, {kBlack, 1}, {kWhite, 1}, {kBlack, 1}, {kWhite, 1},
        {kBlack, 1}, {kWhite, 19}, {kBlack, 4}}},
      {"a whole word set, then the row ends within the next", {{0, 32}, {1, 32}, {0, 8}},
       {{kWhite, 32}, {kBlack, 32}, {kWhite, 8}}},
      {"set to the row's end", {{1, 70}}, {{kBlack, 70}}},
      {"clear to the row's end", {{0, 70}}, {{kWhite, 70}}},
      {"one pixel", {{1, 1}}, {{kBlack, 1}}},
  };
  for (const Run_Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(converted(0, 1, 0, runs_of(c.page)), line_of(c.expected));
  }
}

// A run that goes on past the pixels asked for ends with them.
TEST_F(Row_Conversion, RunsStopAtThePixelsAsked) {
  struct Case {
    int32_t kind;
    int32_t bits;
    uint32_t pixel;
    uint32_t expected;
  };
  for (const Case& c : {Case{0, 1, 1, kBlack}, Case{1, 8, 9, 0x00030201}, Case{3, 24, kPageBlack, kBlack}}) {
    SCOPED_TRACE(c.bits);
    index_rgb_table[9][0] = 1, index_rgb_table[9][1] = 2, index_rgb_table[9][2] = 3;
    image(c.kind, 40);
    for (int32_t x = 0; x < 40; ++x) {
      if (c.kind == 0) page.context()->put1(x, 0, c.pixel);
      if (c.kind == 1) page.context()->put8(x, 0, c.pixel);
      if (c.kind == 3) page.context()->put32(x, 0, c.pixel);
    }
    std::vector<uint32_t> expected(35, c.expected);
    expected.push_back(kUntouched);
    EXPECT_EQ(first_row(c.bits, 0, 35), expected);
  }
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

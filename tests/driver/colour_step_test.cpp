// The colour step of a picture start: grey flags, the colour table of a palette page and the
// pixel format of the page image.
#include <gtest/gtest.h>

#include "../frame/model/model_test.h"
#include "driver/colour_step.h"
#include "driver/colour_table.h"

namespace {

// Every palette entry is (10, 10, 10) and every table row 77, so a row the step leaves alone still
// reads 77; both grey flags start at 1, so a test sees which flags the step clears.
class Colour_Step : public Model_Test {
 protected:
  void SetUp() override {
    Model_Test::SetUp();
    for (int index = 0; index < 256; ++index) palette.set_entry(index, KT_Color(10, 10, 10, 255));
    for (auto& row : index_rgb_table) row[0] = row[1] = row[2] = 77;
    grey_palette_flag = grey_row_flag = 1;
  }
  void expect_row(int index, int32_t red, int32_t green, int32_t blue) {
    EXPECT_EQ(index_rgb_table[index][0], red) << "row " << index;
    EXPECT_EQ(index_rgb_table[index][1], green) << "row " << index;
    EXPECT_EQ(index_rgb_table[index][2], blue) << "row " << index;
  }

  KT_Palette palette;
  Colour_Substitution substitution;
};

// System 0 in colour copies each palette entry into its row and clears both flags.
TEST_F(Colour_Step, APalettePageInColourCopiesThePalette) {
  palette.set_entry(3, KT_Color(200, 100, 50, 255));
  EXPECT_EQ(colour_step(0, false, palette, substitution), (Image_Kinds{1, 1, 3}));
  expect_row(3, 200, 100, 50);
  expect_row(255, 10, 10, 10);
  EXPECT_EQ(grey_palette_flag, 0);
  EXPECT_EQ(grey_row_flag, 0);
}

// Grey rows weigh red, green and blue by 30, 59 and 11 and divide by 100, truncating: 12450 gives
// 124 and 25489 gives 254; only grey_palette_flag is set.
TEST_F(Colour_Step, APalettePageInGreyWeighsTheColours) {
  palette.set_entry(3, KT_Color(200, 100, 50, 255));  // 200 * 30 + 100 * 59 + 50 * 11 = 12450
  palette.set_entry(4, KT_Color(80, 80, 80, 255));
  palette.set_entry(5, KT_Color(255, 255, 254, 255));  // 7650 + 15045 + 2794 = 25489
  palette.set_entry(6, KT_Color(1, 0, 0, 255));        // 30 / 100 truncates to 0
  EXPECT_EQ(colour_step(0, true, palette, substitution), (Image_Kinds{1, 1, 3}));
  expect_row(3, 124, 124, 124);
  expect_row(4, 80, 80, 80);
  expect_row(5, 254, 254, 254);
  expect_row(6, 0, 0, 0);
  EXPECT_EQ(grey_palette_flag, 1);
  EXPECT_EQ(grey_row_flag, 0);
}

// Row 3 matches slot 0's compare colour with slot 0 on, so it is skipped and keeps 77; row 4
// matches slot 1's compare colour but slot 1 is off, so it is copied.
TEST_F(Colour_Step, RowsOfAnEnabledCompareColourKeepWhatAnEarlierPageWrote) {
  palette.set_entry(3, KT_Color(255, 0, 0, 255));
  palette.set_entry(4, KT_Color(0, 0, 255, 255));
  substitution.change_color = 1;
  substitution.convert[0] = 1;
  substitution.compare[0] = RGB_Color{255, 0, 0};
  substitution.compare[1] = RGB_Color{0, 0, 255};  // conversion 2 is off
  colour_step(0, false, palette, substitution);
  expect_row(3, 77, 77, 77);
  expect_row(4, 0, 0, 255);

  substitution.draw_to_black = 1;  // draw-to-black rebuilds every row
  colour_step(0, false, palette, substitution);
  expect_row(3, 255, 0, 0);
}

// A grey rebuild overwrites the compare row too: 255 * 30 = 7650, and 7650 / 100 truncates to 76.
TEST_F(Colour_Step, AGreyPaletteRebuildSkipsNoRow) {
  palette.set_entry(3, KT_Color(255, 0, 0, 255));
  substitution.change_color = 1;
  substitution.convert[0] = 1;
  substitution.compare[0] = RGB_Color{255, 0, 0};
  colour_step(0, true, palette, substitution);
  expect_row(3, 76, 76, 76);  // 255 * 30 / 100
}

// System 1 sets grey_row_flag from the grey argument and clears grey_palette_flag; system 2 clears
// both flags whatever the argument; neither system writes a table row.
TEST_F(Colour_Step, RgbAndBitonalPagesLeaveTheTableAlone) {
  EXPECT_EQ(colour_step(1, true, palette, substitution), (Image_Kinds{3, 3, 3}));
  EXPECT_EQ(grey_row_flag, 1);
  EXPECT_EQ(grey_palette_flag, 0);
  EXPECT_EQ(colour_step(1, false, palette, substitution), (Image_Kinds{3, 3, 3}));
  EXPECT_EQ(grey_row_flag, 0);
  EXPECT_EQ(colour_step(2, true, palette, substitution), (Image_Kinds{0, 0, 3}));
  EXPECT_EQ(grey_row_flag, 0);
  EXPECT_EQ(grey_palette_flag, 0);
  expect_row(0, 77, 77, 77);
}

// For systems -1 and 3 a severity 4 record with message 102 is raised and both grey flags are
// cleared.
TEST_F(Colour_Step, AnUnknownColourSystemIsASevereDeviceFailure) {
  for (int32_t system : {-1, 3}) {
    const std::optional<Record> record = record_of([&] { colour_step(system, false, palette, substitution); });
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->severity, 4);
    EXPECT_EQ(record->message, 102);
    EXPECT_EQ(record->origin, L"RASTER_Driver::begin_picture");
    EXPECT_EQ(record->item, L"Invalid color system or palette depth");
    EXPECT_EQ(record->revision, L"$Workfile: raster $ $Revision: 37 $");
    EXPECT_EQ(grey_palette_flag, 0);
    EXPECT_EQ(grey_row_flag, 0);
  }
}

}  // namespace

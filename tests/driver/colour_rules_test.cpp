// The substitution step of a picture start and the index and RGB rules of the image hooks, on
// palettes and colour tables made by hand.
#include <gtest/gtest.h>

#include <cstdint>

#include "driver/colour_substitution.h"
#include "driver/colour_table.h"
#include "driver/page_pixel.h"

namespace {

// Plain colours for compare and swap values; none of them equals the mid grey (100, 100, 100) that
// the fixture fills the palette with, so a test's colour matches only entries it put there itself.
constexpr RGB_Color kBlack{0, 0, 0};
constexpr RGB_Color kWhite{255, 255, 255};
constexpr RGB_Color kRed{255, 0, 0};
constexpr RGB_Color kBlue{0, 0, 255};
constexpr RGB_Color kOlive{128, 128, 0};

// Alpha 255 matches the fixture's fill, so an entry set through put compares equal to
// opaque(color), as the palette check after the olive swap relies on.
KT_Color opaque(RGB_Color color) { return KT_Color(color.red, color.green, color.blue, 255); }

// Reads a colour table row back as bytes so a row can be compared with the RGB_Color constants;
// the table, not the palette, is what the index rule prints from.
RGB_Color row(int index) {
  return RGB_Color{static_cast<uint8_t>(index_rgb_table[index][0]), static_cast<uint8_t>(index_rgb_table[index][1]),
                   static_cast<uint8_t>(index_rgb_table[index][2])};
}

// A palette of mid grey (100, 100, 100) everywhere but where a test puts its colours, and the
// colour table filled from it.
class Substitution_Step : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int index = 0; index < 256; ++index) palette.set_entry(index, KT_Color(100, 100, 100, 255));
  }
  void put(int index, RGB_Color color) { palette.set_entry(index, opaque(color)); }
  // The table must be filled from the palette before the step, because the step reads the table
  // rows to find the swap row and may overwrite a compare row; colour system 0 is the palette
  // system.
  void run() {
    fill_index_rgb_table(palette);
    substitution_step(0, palette, substitution);
  }
  // Slot n is 0-based, so slot 0 is what the test names call conversion 1; change_color is
  // switched on too, since with it off the step works nothing out.
  void convert(int n, RGB_Color compare, RGB_Color swap) {
    substitution.change_color = 1;
    substitution.convert[n] = 1;
    substitution.compare[n] = compare;
    substitution.swap[n] = swap;
  }

  KT_Palette palette;
  Colour_Substitution substitution;
};

// For colour systems 1 and 2 only compare_index is reset to -1, while swap_index and black_index
// keep stale values; with no compare index set, the index rule matches nothing.
TEST_F(Substitution_Step, OtherColourSystemsOnlyClearTheCompareIndices) {
  convert(0, kRed, kBlue);
  substitution.compare_index[0] = 7;
  substitution.swap_index[0] = 8;
  substitution.black_index = 9;
  for (int32_t system : {1, 2}) {
    substitution_step(system, palette, substitution);
    EXPECT_EQ(substitution.compare_index[0], -1);
    EXPECT_EQ(substitution.swap_index[0], 8);
    EXPECT_EQ(substitution.black_index, 9);
  }
}

// With change_color off the step still resets compare_index but looks up nothing else, so
// swap_index keeps its 8.
TEST_F(Substitution_Step, ChangeColourOffWorksOutNothing) {
  put(5, kRed);
  convert(0, kRed, kBlue);
  substitution.change_color = 0;
  substitution.swap_index[0] = 8;
  run();
  EXPECT_EQ(substitution.compare_index[0], -1);
  EXPECT_EQ(substitution.swap_index[0], 8);
}

// The black index is the lowest black row: 0 while entry 0 is black, then 40 once entry 0 turns
// white.
TEST_F(Substitution_Step, DrawToBlackTakesTheFirstBlackRow) {
  substitution.change_color = 1;
  substitution.draw_to_black = 1;
  put(0, kBlack);
  put(40, kBlack);
  run();
  EXPECT_EQ(substitution.black_index, 0);

  put(0, kWhite);
  run();
  EXPECT_EQ(substitution.black_index, 40);
}

// With no black row anywhere the black index falls back to 1.
TEST_F(Substitution_Step, DrawToBlackWithoutABlackRowTakesOne) {
  substitution.change_color = 1;
  substitution.draw_to_black = 1;
  run();
  EXPECT_EQ(substitution.black_index, 1);
}

// Index 9 holds the swap colour, yet with no compare row found both indices stay -1 and the index
// rule returns 9 unchanged.
TEST_F(Substitution_Step, ACompareColourNotInThePaletteConvertsNothing) {
  put(9, kBlue);
  convert(0, kRed, kBlue);
  run();
  EXPECT_EQ(substitution.compare_index[0], -1);
  EXPECT_EQ(substitution.swap_index[0], -1);
  EXPECT_EQ(substitute_index(9, substitution), 9);
}

// With duplicates the compare index is the lowest red entry, 5, and the swap index the highest
// blue row, 30.
TEST_F(Substitution_Step, TheFirstCompareEntryAndTheLastSwapRowAreTaken) {
  put(5, kRed);
  put(6, kRed);
  put(20, kBlue);
  put(30, kBlue);
  convert(0, kRed, kBlue);
  run();
  EXPECT_EQ(substitution.compare_index[0], 5);
  EXPECT_EQ(substitution.swap_index[0], 30);
  EXPECT_EQ(row(5), kRed);  // the table is left as it was
}

// Olive is in no row, so it is written into compare row 5 and swap_index becomes 5 as well; only
// the table changes, and that table is what prints.
TEST_F(Substitution_Step, ASwapColourNotInTheTableIsWrittenIntoTheCompareRow) {
  put(5, kRed);
  convert(0, kRed, kOlive);
  run();
  EXPECT_EQ(substitution.compare_index[0], 5);
  EXPECT_EQ(substitution.swap_index[0], 5);
  EXPECT_EQ(row(5), kOlive);
  EXPECT_EQ(palette.entry(5).color, opaque(kRed));  // the palette keeps its colour
}

// Switching slot 0 off after convert leaves change_color on, so slot 1 alone is worked out: blue
// at entry 6, olive at 7.
TEST_F(Substitution_Step, OnlyConversionsThatAreOnAreWorkedOut) {
  put(5, kRed);
  put(6, kBlue);
  put(7, kOlive);
  convert(0, kRed, kOlive);
  convert(1, kBlue, kOlive);
  substitution.convert[0] = 0;
  run();
  EXPECT_EQ(substitution.compare_index[0], -1);
  EXPECT_EQ(substitution.swap_index[0], -1);
  EXPECT_EQ(substitution.compare_index[1], 6);
  EXPECT_EQ(substitution.swap_index[1], 7);
}

struct Index_Case {
  uint8_t index;
  uint8_t expected;
};

// Index 0 is kept as the background; every other index, black_index itself and 255 included, maps
// to 17.
TEST(Index_Rule, DrawToBlackKeepsTheBackgroundAndBlackensTheRest) {
  Colour_Substitution substitution;
  substitution.change_color = 1;
  substitution.draw_to_black = 1;
  substitution.black_index = 17;
  const Index_Case cases[] = {{0, 0}, {1, 17}, {17, 17}, {200, 17}, {255, 17}};
  for (const Index_Case& c : cases) EXPECT_EQ(substitute_index(c.index, substitution), c.expected) << int{c.index};
}

// Slots are tried in order and the first match ends the rule; index 110, the swap target, is not
// converted again, and unmatched indices pass through.
TEST(Index_Rule, TheFirstMatchingConversionGivesItsSwapIndex) {
  Colour_Substitution substitution;
  substitution.change_color = 1;
  substitution.compare_index[0] = 10;
  substitution.swap_index[0] = 110;
  substitution.compare_index[1] = -1;  // not on the page
  substitution.swap_index[1] = 111;
  substitution.compare_index[2] = 10;  // the same colour again: conversion 1 wins
  substitution.swap_index[2] = 112;
  const Index_Case cases[] = {{10, 110}, {255, 255}, {0, 0}, {110, 110}, {11, 11}};
  for (const Index_Case& c : cases) EXPECT_EQ(substitute_index(c.index, substitution), c.expected) << int{c.index};

  // Case 255 above stayed 255 with compare_index[1] at -1, so -1 never matches index 255, while a
  // real 255 does.
  substitution.compare_index[0] = 255;
  substitution.swap_index[0] = 3;
  EXPECT_EQ(substitute_index(255, substitution), 3);  // indices compare as 8-bit values
}

struct Pixel_Case {
  uint32_t pixel;
  uint32_t expected;
};

// The low three bytes become 0xFFFFFF, page black, whatever they held, and the top byte is kept:
// 0xAB0000FF gives 0xABFFFFFF.
TEST(Rgb_Rule, DrawToBlackMakesEveryPixelPageBlackKeepingTheFourthByte) {
  Colour_Substitution substitution;
  substitution.change_color = 1;
  substitution.draw_to_black = 1;
  const Pixel_Case cases[] = {
      {0x00000000, 0x00FFFFFF},  // page white
      {0xAB0000FF, 0xABFFFFFF},
      {0x12FFFFFF, 0x12FFFFFF},
      {0x00123456, 0x00FFFFFF},
  };
  for (const Pixel_Case& c : cases) EXPECT_EQ(substitute_page_pixel(c.pixel, substitution), c.expected) << c.pixel;
}

// The RGB_Color compare and swap values are turned into page form before matching: pixel 0x000000
// is white's page form and becomes red's 0x0000FF, and it is not then run through slot 1's red to
// black.
TEST(Rgb_Rule, ConversionsCompareAndSwapInPageForm) {
  Colour_Substitution substitution;
  substitution.change_color = 1;
  substitution.convert[0] = 1;
  substitution.compare[0] = kWhite;  // page form 0x000000
  substitution.swap[0] = kRed;       // page form 0x0000FF
  substitution.convert[1] = 1;
  substitution.compare[1] = kRed;
  substitution.swap[1] = kBlack;     // page form 0xFFFFFF
  substitution.convert[2] = 0;       // off: never matches
  substitution.compare[2] = kBlue;
  substitution.swap[2] = kWhite;
  const Pixel_Case cases[] = {
      {0x00000000, 0x000000FF},  // white turns red; the first match ends the rule
      {0x7F000000, 0x7F0000FF},  // the fourth byte stays
      {0x000000FF, 0x00FFFFFF},  // red turns black
      {0x00FF0000, 0x00FF0000},  // blue: conversion 3 is off
      {0x00FFFFFF, 0x00FFFFFF},  // black matches nothing
  };
  for (const Pixel_Case& c : cases) EXPECT_EQ(substitute_page_pixel(c.pixel, substitution), c.expected) << c.pixel;
}

// Red's page form 0x0000FF is replaced by 0x00000000, all three channel bytes of white's page
// form.
TEST(Rgb_Rule, AWhiteSwapColourIsPutFullyIntoPageForm) {
  Colour_Substitution substitution;
  substitution.change_color = 1;
  substitution.convert[0] = 1;
  substitution.compare[0] = kRed;
  substitution.swap[0] = kWhite;
  EXPECT_EQ(substitute_page_pixel(0x000000FF, substitution), 0x00000000u);
}

// Only the exact low-three-byte values 0x000000 and 0xFFFFFF are exchanged, so 0x010000 passes
// unchanged; page_pixel_from_host reverses the channel bytes, then exchanges, keeping the top
// byte, and page_pixel_of leaves the top byte 0.
TEST(Page_Pixel, BlackAndWhiteAreExchangedAndHostColoursTurnedRound) {
  EXPECT_EQ(exchange_black_white(0x00000000), 0x00FFFFFFu);
  EXPECT_EQ(exchange_black_white(0x44FFFFFF), 0x44000000u);
  EXPECT_EQ(exchange_black_white(0x44010000), 0x44010000u);
  EXPECT_EQ(page_pixel_from_host(0x11123456), 0x11563412u);  // blue 0x56 low in, red 0x12 low out
  EXPECT_EQ(page_pixel_from_host(0x22000000), 0x22FFFFFFu);
  EXPECT_EQ(page_pixel_from_host(0x33FFFFFF), 0x33000000u);
  EXPECT_EQ(page_pixel_of(RGB_Color{0x12, 0x34, 0x56}), 0x00563412u);
}

}  // namespace

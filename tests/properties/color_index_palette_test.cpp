// The colour picker's palette by colour index, checked against the rules it is built by, and the
// colour index of stored colour values.
#include "properties/color_index_palette.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>

namespace {

// One component of a colour index as a fraction of the brightness: 1 for the strongest, 0 for the
// weakest, and the rising or falling share of a 60-degree hue sector between.
struct Shares {
  double red, green, blue;
};

constexpr std::array<int, 5> kBrightness = {255, 165, 127, 76, 38};

// A hue of `degrees` (a multiple of 15) at full saturation.
Shares full_hue(int degrees) {
  const int sector = degrees / 60;
  const double rising = degrees % 60 / 60.0;
  const double falling = 1.0 - rising;
  switch (sector) {
    case 0: return {1, rising, 0};
    case 1: return {falling, 1, 0};
    case 2: return {0, 1, rising};
    case 3: return {0, falling, 1};
    case 4: return {rising, 0, 1};
    default: return {1, 0, falling};
  }
}

// Half the saturation: every share halfway to 1.
Shares half_saturated(const Shares& shares) {
  return {(1 + shares.red) / 2, (1 + shares.green) / 2, (1 + shares.blue) / 2};
}

// Checks `color` against `shares` of `brightness`: the strongest component is the brightness
// itself, a zero share is 0 (or `raised_zero`), any other within one step of its exact value (the
// table rounds its own way).
void expect_color(uint32_t color, const Shares& shares, int brightness, int raised_zero) {
  const int components[3] = {static_cast<int>(color & 0xFF), static_cast<int>(color >> 8 & 0xFF),
                             static_cast<int>(color >> 16 & 0xFF)};
  const double wanted[3] = {shares.red, shares.green, shares.blue};
  const char* names[3] = {"red", "green", "blue"};
  EXPECT_EQ(color >> 24, 0u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    if (wanted[i] == 1.0) {
      EXPECT_EQ(components[i], brightness);
    } else if (wanted[i] == 0.0) {
      EXPECT_EQ(components[i], raised_zero);
    } else {
      EXPECT_LT(std::abs(components[i] - wanted[i] * brightness), 1.0) << components[i];
    }
  }
}

TEST(ColorIndexPalette, FirstTenAreWhiteTheSixNamedColoursBlackAndTwoNearWhites) {
  const uint32_t expected[10] = {0xFFFFFF, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00,
                                 0xFF0000, 0xFF00FF, 0x000000, 0xFEFEFE, 0xFDFDFD};
  for (int index = 0; index < 10; ++index) EXPECT_EQ(ColorIndexPalette[index], expected[index]) << index;
}

// 24 groups of ten at 15-degree steps from red; each holds, per brightness, the full colour and the
// half-saturated one. The six pure hues at full brightness have their zero components raised to 1.
TEST(ColorIndexPalette, HueGroupsFollowHueBrightnessAndSaturation) {
  for (int group = 0; group < 24; ++group) {
    const int degrees = 15 * group;
    const Shares full = full_hue(degrees);
    for (int level = 0; level < 5; ++level) {
      const int brightness = kBrightness[level];
      const int index = 10 + 10 * group + 2 * level;
      SCOPED_TRACE(testing::Message() << "hue " << degrees << ", brightness " << brightness << ", index " << index);
      const int raised_zero = degrees % 60 == 0 && brightness == 255 ? 1 : 0;
      expect_color(ColorIndexPalette[index], full, brightness, raised_zero);
      expect_color(ColorIndexPalette[index + 1], half_saturated(full), brightness, 0);
    }
  }
}

TEST(ColorIndexPalette, LastSixAreGreys) {
  const uint32_t expected[6] = {0x545454, 0x767676, 0x989898, 0xBABABA, 0xDCDCDC, 0xFCFCFC};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ColorIndexPalette[250 + i], expected[i]) << 250 + i;
}

TEST(ColorIndexPalette, NoEntryFromEightOnRepeatsANamedChromaticColour) {
  for (int index = 8; index < kColorIndexCount; ++index) {
    for (int named = 1; named <= 6; ++named) EXPECT_NE(ColorIndexPalette[index], ColorIndexPalette[named]) << index;
  }
}

TEST(ColorIndexPalette, SpotValues) {
  const std::pair<int, uint32_t> spots[] = {{10, 0x0101FF},  {13, 0x5252A5},  {50, 0x01FFFF},  {63, 0x52A591},
                                            {90, 0x01FF01},  {130, 0xFFFF01}, {170, 0xFF0101}, {210, 0xFF01FF},
                                            {219, 0x261326}, {224, 0x5F007F}, {249, 0x171326}};
  for (const auto& [index, value] : spots) EXPECT_EQ(ColorIndexPalette[index], value) << index;
}

TEST(ColorToPaletteIndex, NamedValuesGoToTheEntriesOfTheirNamesOthersToTheirLowestEntry) {
  const std::pair<uint32_t, int> cases[] = {
      {0x000000, 0},    // stored white
      {0x0000FF, 1},   {0x00FFFF, 2},   {0x00FF00, 3}, {0xFFFF00, 4}, {0xFF0000, 5}, {0xFF00FF, 6},
      {0xFFFFFF, 7},    // stored black
      {0xFEFEFE, 8},   {0xFDFDFD, 9},   {0x0101FF, 10}, {0x7F7FFF, 11}, {0x131326, 19}, {0x3F7F7F, 55},
      {0xFCFCFC, 255},
      {0x123456, 0},    // in no entry
      {0x010000FF, 0},  // a palette index, not a colour
      {0xFFFFFFFF, 0},  // no colour (-1)
  };
  for (const auto& [color, index] : cases) EXPECT_EQ(ColorToPaletteIndex(color), index) << std::hex << color;
}

}  // namespace

// The named colours across both sides: the dialogs store White as 0x000000 and Black as 0xFFFFFF,
// and a page converted with them prints white and black, in the palette and the RGB colour systems.
#include <gtest/gtest.h>

#include "device_test.h"
#include "driver/colour_step.h"
#include "driver/colour_substitution.h"
#include "driver/colour_table.h"
#include "driver/page_pixel.h"
#include "properties/stored_colors.h"

namespace {

using Key = Custom_Data_Key;

constexpr unsigned kWhiteName = 3;
constexpr unsigned kRedName = 4;
constexpr unsigned kBlackName = 10;

// What the colour combos store for the named colour with string id `name_id`.
int32_t stored(unsigned name_id) {
  for (const Named_Color& named : NamedColors) {
    if (named.name_id == name_id) return static_cast<int32_t>(named.stored);
  }
  ADD_FAILURE() << "no named colour " << name_id;
  return 0;
}

struct Printed {
  uint8_t red, green, blue;
};

class Cross_Side : public Device_Test {
 protected:
  // Conversion 1 replaces the named colour `compare` by the named colour `swap`; the page is set up
  // with entry `entry` and a picture started as begin_picture does.
  Colour_Substitution start_picture(unsigned compare, unsigned swap, int entry) {
    store(Key::RASTER_ChangeColor, 1);
    store(Key::RASTER_ConvertColor1, 1);
    store(Key::RASTER_RGB_Compare1_IndexColor, stored(compare));
    store(Key::RASTER_RGB_Swap1_IndexColor, stored(swap));
    select(L"A4_Roll_Paper_Portrait", entry, 720.0f);
    configure();
    Colour_Substitution substitution = device->substitution();
    colour_step(device->color_system(), false, device->palette(), substitution);
    substitution_step(device->color_system(), device->palette(), substitution);
    return substitution;
  }
  // The colour that palette index `index` prints as after the index rule.
  static Printed printed_index(uint8_t index, const Colour_Substitution& substitution) {
    const int row = substitute_index(index, substitution);
    return Printed{static_cast<uint8_t>(index_rgb_table[row][0]), static_cast<uint8_t>(index_rgb_table[row][1]),
                   static_cast<uint8_t>(index_rgb_table[row][2])};
  }
};

// Palette entries of the cube (levels 0, 51 ... 255): red is entry 1 + 5 * 36, white entry 216.
constexpr uint8_t kRedIndex = 181;
constexpr uint8_t kWhiteIndex = 216;

TEST_F(Cross_Side, PalettePagesPrintTheChosenWhiteAndBlack) {
  const Colour_Substitution to_white = start_picture(kRedName, kWhiteName, 0);
  const Printed white = printed_index(kRedIndex, to_white);
  EXPECT_EQ(white.red, 255);
  EXPECT_EQ(white.green, 255);
  EXPECT_EQ(white.blue, 255);

  const Colour_Substitution to_black = start_picture(kRedName, kBlackName, 0);
  const Printed black = printed_index(kRedIndex, to_black);
  EXPECT_EQ(black.red, 0);
  EXPECT_EQ(black.green, 0);
  EXPECT_EQ(black.blue, 0);

  const Colour_Substitution from_white = start_picture(kWhiteName, kRedName, 0);
  const Printed red = printed_index(kWhiteIndex, from_white);
  EXPECT_EQ(red.red, 255);
  EXPECT_EQ(red.green, 0);
  EXPECT_EQ(red.blue, 0);
}

// RGB page pixels: red lowest, pure black and white exchanged, so 0x000000 is white paper and
// 0xFFFFFF black ink.
TEST_F(Cross_Side, RgbPagesPrintTheChosenWhiteAndBlack) {
  const uint32_t host_red = 0x00FF0000;  // the host's colours have blue lowest
  const uint32_t host_white = 0x00FFFFFF;

  const Colour_Substitution to_white = start_picture(kRedName, kWhiteName, 2);
  EXPECT_EQ(substitute_page_pixel(page_pixel_from_host(host_red), to_white), 0x00000000u);

  const Colour_Substitution to_black = start_picture(kRedName, kBlackName, 2);
  EXPECT_EQ(substitute_page_pixel(page_pixel_from_host(host_red), to_black), 0x00FFFFFFu);

  const Colour_Substitution from_white = start_picture(kWhiteName, kRedName, 2);
  EXPECT_EQ(substitute_page_pixel(page_pixel_from_host(host_white), from_white), 0x000000FFu);

  const Colour_Substitution from_black = start_picture(kBlackName, kWhiteName, 2);
  EXPECT_EQ(substitute_page_pixel(page_pixel_from_host(0x00000000), from_black), 0x00000000u);
}

}  // namespace

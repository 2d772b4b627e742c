// The colour and substitution steps of a picture start on a configured device: the black index of
// draw-to-black and the rows that a conversion keeps from one picture to the next.
#include <gtest/gtest.h>

#include "device_test.h"
#include "driver/colour_step.h"
#include "driver/colour_substitution.h"
#include "driver/colour_table.h"

namespace {

using Key = Custom_Data_Key;

class Picture_Colours : public Device_Test {
 protected:
  // Sets the device up with the palette entry 0 (palette colour) and starts a picture as
  // begin_picture does; answers the substitution of the picture.
  Colour_Substitution start_picture() {
    configure();
    Colour_Substitution substitution = device->substitution();
    colour_step(device->color_system(), false, device->palette(), substitution);
    substitution_step(device->color_system(), device->palette(), substitution);
    return substitution;
  }
};

TEST_F(Picture_Colours, DrawToBlackOnABlackBackgroundDrawsWithTheBackgroundIndex) {
  store(Key::RASTER_RGB_Back_Color, 0x000000);
  store(Key::RASTER_ChangeColor, 1);
  store(Key::RASTER_Draw2Black, 1);
  const Colour_Substitution substitution = start_picture();
  EXPECT_EQ(substitution.black_index, 0);
  EXPECT_EQ(substitute_index(100, substitution), 0);
}

TEST_F(Picture_Colours, DrawToBlackOnAWhiteBackgroundTakesTheCubesBlackBeforeTheRamps) {
  store(Key::RASTER_RGB_Back_Color, 0xFFFFFF);
  store(Key::RASTER_ChangeColor, 1);
  store(Key::RASTER_Draw2Black, 1);
  const Colour_Substitution substitution = start_picture();
  EXPECT_EQ(substitution.black_index, 1);  // cube entry 1 is black; the ramp's black is 217
  EXPECT_EQ(substitute_index(0, substitution), 0);
  EXPECT_EQ(substitute_index(200, substitution), 1);
}

TEST_F(Picture_Colours, ARowThatTookASwapColourKeepsItOnTheNextPicture) {
  store(Key::RASTER_ChangeColor, 1);
  store(Key::RASTER_ConvertColor1, 1);
  store(Key::RASTER_RGB_Compare1_IndexColor, 0x0000FF);  // red: cube entry 181
  store(Key::RASTER_RGB_Swap1_IndexColor, 0x008080);     // olive 128, 128, 0: not in the palette
  const Colour_Substitution first = start_picture();
  EXPECT_EQ(first.compare_index[0], 181);
  EXPECT_EQ(first.swap_index[0], 181);
  EXPECT_EQ(index_rgb_table[181][0], 128);
  EXPECT_EQ(index_rgb_table[181][1], 128);
  EXPECT_EQ(index_rgb_table[181][2], 0);

  const Colour_Substitution second = start_picture();
  EXPECT_EQ(second.compare_index[0], 181);
  EXPECT_EQ(second.swap_index[0], 181);
  EXPECT_EQ(index_rgb_table[181][0], 128);
  EXPECT_EQ(index_rgb_table[181][2], 0);
  EXPECT_EQ(substitute_index(181, second), 181);  // the pixels keep their index and print olive
}

}  // namespace

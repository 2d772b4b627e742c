// The colour substitution of the device: its settings, the palette indices worked out at picture
// start, and the rules that the image hooks apply to 8-bit indices and to RGB page pixels.
#pragma once

#include <cstdint>

#include <morva/kt_palette.h>

#include "driver/page_pixel.h"

inline constexpr int kConversionCount = 3;

struct Colour_Substitution {
  // Each 0 or 1. The settings intake keeps change_color on only while draw_to_black or a
  // conversion is on, and the conversions off while draw_to_black is on.
  int32_t change_color = 0;
  int32_t draw_to_black = 0;
  int32_t convert[kConversionCount] = {};
  // The screen colour that conversion N replaces and the colour printed in its place.
  RGB_Color compare[kConversionCount];
  RGB_Color swap[kConversionCount];
  // Palette indices of the current picture; -1 for none.
  int32_t compare_index[kConversionCount] = {-1, -1, -1};
  int32_t swap_index[kConversionCount] = {-1, -1, -1};
  int32_t black_index = -1;
};

// Substitution step of a picture start. Sets the compare indices to -1; for a palette page
// (colour system 0) with the change-colour flag on, works out the black index (draw-to-black) or
// the compare and swap indices of the conversions that are on, from `palette` and
// index_rgb_table. A swap colour that no row of the table holds is written into the row of its
// compare index, so that the pixels keep their index and print in the swap colour.
void substitution_step(int32_t color_system, const KT_Palette& palette, Colour_Substitution& substitution);

// The index rule for one 8-bit palette index, applied while the change-colour flag is on.
// Draw-to-black: 0 stays, every other index becomes the black index. Otherwise the first
// conversion whose compare index equals `index` gives its swap index; else `index` stays.
uint8_t substitute_index(uint8_t index, const Colour_Substitution& substitution);

// The RGB rule for one page pixel, applied while the change-colour flag is on. Draw-to-black:
// red, green and blue become page black. Otherwise the first conversion that is on and whose
// compare colour in page form equals the pixel's red, green and blue gives its swap colour in page
// form. The fourth byte always stays.
uint32_t substitute_page_pixel(uint32_t pixel, const Colour_Substitution& substitution);

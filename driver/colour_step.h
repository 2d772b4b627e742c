// The colour step of a picture start: the grey flags, the colour table of a palette page and the
// pixel format of the page image, by colour system.
#pragma once

#include <cstdint>

#include <morva/kt_palette.h>

#include "driver/colour_substitution.h"

// Pixel format of the page image (the device's image kind, second image kind and image data type).
struct Image_Kinds {
  int32_t image_kind;
  int32_t second_image_kind;
  int32_t image_data_type;

  bool operator==(const Image_Kinds&) const = default;
};

// Sets both grey flags to 0, then by `color_system`:
// 0: rebuilds index_rgb_table from `palette`, in grey when `grey` (grey_palette_flag 1), else in
//    colour, skipping the rows whose palette colour an enabled conversion compares against while
//    the change-colour flag is on and draw-to-black off; answers 1, 1, 3.
// 1: grey_row_flag := `grey`; answers 3, 3, 3.
// 2: answers 0, 0, 3.
// Any other colour system throws KT_Severe_Error 102 with origin "RASTER_Driver::begin_picture"
// and detail text 116.
Image_Kinds colour_step(int32_t color_system, bool grey, const KT_Palette& palette,
                        const Colour_Substitution& substitution);

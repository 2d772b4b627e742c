// The palette of an 8-bit page image: the device palette as the imaging library's colours.
#pragma once

#include <array>

#include <morva/kt_palette.h>

// The imaging library's colour, declared only (pixmill/pixel.h defines it).
namespace Pxm {
struct RgbColor;
}  // namespace Pxm

using Page_Palette = std::array<Pxm::RgbColor, KT_Palette_Data::kEntryCount>;

// Entry i takes red, green and blue of entry i of `palette`, opaque.
Page_Palette page_palette(const KT_Palette& palette);

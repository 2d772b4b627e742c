// ColorIndexPalette: the colour picker's 256 colours by colour index, and the colour index of a
// colour value as the colour keys store it.
#pragma once

#include <cstdint>

inline constexpr int kColorIndexCount = 256;

// COLORREF 0x00BBGGRR of each colour index: 0 white, 1 to 6 the named chromatic colours, 7 black,
// 8 and 9 near-white, 10 to 249 hue groups, 250 to 255 greys. Static data; stored "Other Colors"
// values are found again in it by exact equality.
extern const uint32_t ColorIndexPalette[kColorIndexCount];

// The colour index of a stored colour value: a named item value gives the index of the entry of
// its name's colour (stored white 0x000000 gives 0, stored black 0xFFFFFF gives 7); any other value
// the lowest index 1 to 255 holding it, 0 when none does.
int ColorToPaletteIndex(uint32_t color) noexcept;

// The named colours as the colour keys store them, and the way back to plain colours.
#include "properties/stored_colors.h"

const Named_Color NamedColors[8] = {
    {3, kStoredWhite},  // White
    {4, 0x0000FF},      // Red
    {5, 0x00FFFF},      // Yellow
    {6, 0x00FF00},      // Green
    {7, 0xFFFF00},      // Cyan
    {8, 0xFF0000},      // Blue
    {9, 0xFF00FF},      // Magenta
    {10, kStoredBlack},  // Black
};

uint32_t PlainColorOfStored(uint32_t stored) noexcept {
  if (stored == kStoredWhite) return 0xFFFFFF;
  if (stored == kStoredBlack) return 0x000000;
  return stored;
}

// The palette of an 8-bit page image.
#include "driver/page_palette.h"

#include <pixmill/pixel.h>

Page_Palette page_palette(const KT_Palette& palette) {
  Page_Palette colours;
  for (int index = 0; index < KT_Palette_Data::kEntryCount; ++index) {
    const KT_Color color = palette.entry(index).color;
    // Each of the kEntryCount entries is copied, and alpha is always 255 whatever the device entry
    // holds.
    colours[index] = Pxm::RgbColor{color.red, color.green, color.blue, 255};
  }
  return colours;
}

// The colour step of a picture start.
#include "driver/colour_step.h"

#include "driver/colour_table.h"
#include "driver/device_failure.h"

namespace {

// A palette colour in grey: unchanged when it is a grey already, else weighted 30/59/11.
KT_Color grey_of(const KT_Color& color) {
  if (color.red == color.green && color.green == color.blue) return color;
  const int level = (color.red * 30 + color.green * 59 + color.blue * 11) / 100;  // always 0 to 255
  const auto grey = static_cast<uint8_t>(level);
  return KT_Color(grey, grey, grey, color.alpha);
}

// Whether an enabled conversion compares against `color`: its row keeps what the substitution
// step wrote into it on an earlier page.
bool is_compare_colour(const KT_Color& color, const Colour_Substitution& substitution) {
  if (substitution.change_color == 0 || substitution.draw_to_black != 0) return false;
  for (int conversion = 0; conversion < kConversionCount; ++conversion) {
    const RGB_Color compare = substitution.compare[conversion];
    if (substitution.convert[conversion] != 0 && color.red == compare.red && color.green == compare.green &&
        color.blue == compare.blue) {
      return true;
    }
  }
  return false;
}

void rebuild_index_rgb_table(bool grey, const KT_Palette& palette, const Colour_Substitution& substitution) {
  for (int row = 0; row < kIndexRgbRows; ++row) {
    const KT_Color color = palette.entry(row).color;
    if (grey) {
      set_index_rgb_row(row, grey_of(color));
    } else if (!is_compare_colour(color, substitution)) {
      set_index_rgb_row(row, color);
    }
  }
  grey_palette_flag = grey ? 1 : 0;
}

}  // namespace

Image_Kinds colour_step(int32_t color_system, bool grey, const KT_Palette& palette,
                        const Colour_Substitution& substitution) {
  grey_row_flag = 0;
  grey_palette_flag = 0;
  switch (color_system) {
    case 0:
      rebuild_index_rgb_table(grey, palette, substitution);
      return Image_Kinds{1, 1, 3};
    case 1:
      grey_row_flag = grey ? 1 : 0;
      return Image_Kinds{3, 3, 3};
    case 2:
      return Image_Kinds{0, 0, 3};
    default:
      ThrowDeviceInitFailure(L"RASTER_Driver::begin_picture", kDetailColorSystem);
  }
}

// The substitution step of a picture start and the index and RGB rules of the image hooks.
#include "driver/colour_substitution.h"

#include "driver/colour_table.h"

namespace {

// Table rows hold int32 values 0 to 255, so they compare directly with the byte channels of an
// RGB_Color.
bool row_equals(int row, RGB_Color color) {
  return index_rgb_table[row][0] == color.red && index_rgb_table[row][1] == color.green &&
         index_rgb_table[row][2] == color.blue;
}

bool entry_equals(const KT_Color& entry, RGB_Color color) {
  return entry.red == color.red && entry.green == color.green && entry.blue == color.blue;
}

// The black index of draw-to-black: the first black row of the table, 1 when there is none.
int32_t first_black_row() {
  for (int row = 0; row < kIndexRgbRows; ++row) {
    if (row_equals(row, RGB_Color{0, 0, 0})) return row;
  }
  return 1;
}

void find_conversion_indices(const KT_Palette& palette, int conversion, Colour_Substitution& substitution) {
  // The first palette entry whose red, green and blue match wins, with alpha ignored; with no
  // match, compare_index keeps the -1 set by substitution_step.
  for (int entry = 0; entry < KT_Palette_Data::kEntryCount; ++entry) {
    if (entry_equals(palette.entry(entry).color, substitution.compare[conversion])) {
      substitution.compare_index[conversion] = entry;
      break;
    }
  }
  const int32_t compare_index = substitution.compare_index[conversion];
  if (compare_index < 0) return;  // the colour is not on the page: nothing to convert
  const RGB_Color swap = substitution.swap[conversion];
  // Searches the table, not the palette, so a row written by an earlier conversion in this same
  // step can serve as a later conversion's swap row.
  for (int row = 0; row < kIndexRgbRows; ++row) {
    if (row_equals(row, swap)) substitution.swap_index[conversion] = row;  // the last one counts
  }
  if (substitution.swap_index[conversion] < 0) {
    // For example, compare colour at entry 5 and no row holding the swap colour: row 5 takes the
    // swap colour, swap_index becomes 5, and substitute_index maps 5 to 5.
    set_index_rgb_row(compare_index, KT_Color(swap.red, swap.green, swap.blue, 0xFF));
    substitution.swap_index[conversion] = compare_index;
  }
}

}  // namespace

void substitution_step(int32_t color_system, const KT_Palette& palette, Colour_Substitution& substitution) {
  // Reset on every picture, so on RGB pages or with the flag off, substitute_index finds no
  // compare index and keeps every index.
  for (int32_t& index : substitution.compare_index) index = -1;
  if (color_system != 0 || substitution.change_color == 0) return;
  if (substitution.draw_to_black != 0) {
    substitution.black_index = first_black_row();
    return;
  }
  // Only this path resets the swap indices; draw-to-black returns first, and substitute_index
  // never reads them then.
  for (int32_t& index : substitution.swap_index) index = -1;
  for (int conversion = 0; conversion < kConversionCount; ++conversion) {
    if (substitution.convert[conversion] != 0) find_conversion_indices(palette, conversion, substitution);
  }
}

uint8_t substitute_index(uint8_t index, const Colour_Substitution& substitution) {
  if (substitution.draw_to_black != 0) return index == 0 ? 0 : static_cast<uint8_t>(substitution.black_index);
  for (int conversion = 0; conversion < kConversionCount; ++conversion) {
    const int32_t compare_index = substitution.compare_index[conversion];
    // The -1 check comes before the cast, so no index is ever matched against 255.
    if (compare_index != -1 && index == static_cast<uint8_t>(compare_index)) {
      return static_cast<uint8_t>(substitution.swap_index[conversion]);
    }
  }
  return index;
}

uint32_t substitute_page_pixel(uint32_t pixel, const Colour_Substitution& substitution) {
  const uint32_t fourth_byte = pixel & ~kRgbMask;
  // kRgbMask itself serves as page black.
  if (substitution.draw_to_black != 0) return fourth_byte | kRgbMask;
  for (int conversion = 0; conversion < kConversionCount; ++conversion) {
    if (substitution.convert[conversion] == 0) continue;
    if ((pixel & kRgbMask) == page_pixel_of(substitution.compare[conversion])) {
      return fourth_byte | page_pixel_of(substitution.swap[conversion]);
    }
  }
  return pixel;
}

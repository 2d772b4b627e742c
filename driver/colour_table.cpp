// The process-wide colour table and grey flags.
#include "driver/colour_table.h"

// Zero-initialised; rows stay as last written until a rebuild or fill writes them again.
int32_t index_rgb_table[kIndexRgbRows][3] = {};
int32_t grey_palette_flag = 0;
int32_t grey_row_flag = 0;

void set_index_rgb_row(int row, const KT_Color& color) {
  index_rgb_table[row][0] = color.red;
  index_rgb_table[row][1] = color.green;
  index_rgb_table[row][2] = color.blue;
}

// Writes all 256 rows with no skips.
void fill_index_rgb_table(const KT_Palette& palette) {
  for (int row = 0; row < kIndexRgbRows; ++row) set_index_rgb_row(row, palette.entry(row).color);
}

// The process-wide colour table and grey flags of the page: what each palette index prints as, and
// whether the page prints in grey.
#pragma once

#include <cstdint>

#include <morva/kt_palette.h>

inline constexpr int kIndexRgbRows = 256;

// One row per palette index: red, green, blue, each 0 to 255. Rows that a rebuild skips keep their
// content, also from an earlier job in the same process.
extern int32_t index_rgb_table[kIndexRgbRows][3];
// 1 when a palette page prints its indices in grey (index_rgb_table then holds grey values).
extern int32_t grey_palette_flag;
// 1 when an RGB page is converted to grey row by row.
extern int32_t grey_row_flag;

// Row `row` (0 to 255) takes red, green and blue of `color`.
void set_index_rgb_row(int row, const KT_Color& color);
// Every row takes red, green and blue of its palette entry.
void fill_index_rgb_table(const KT_Palette& palette);

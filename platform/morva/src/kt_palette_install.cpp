// Installing a colour cube into a palette.
#include <test_state/test_state.h>

#include "morva/kt_color_cube.h"
#include "morva/kt_palette.h"

bool KT_Palette::install(const KT_Color_Cube& cube) {
  if (test_state::injected_failure("morva:KT_Palette::install")) return false;
  const int32_t count = cube.entry_count();
  const int32_t first = cube.first_index();
  if (count == 0 || first < 0 || first > KT_Palette_Data::kEntryCount - count) return false;
  // One copy-on-write for the whole cube, then every entry counts its own change.
  KT_Palette_Data* data = modify();
  for (int32_t n = 0; n < count; ++n) {
    KT_Palette_Entry& entry = data->m_entries[first + n];
    ++entry.change_count;
    entry.color = cube.color(n);
  }
  return true;
}

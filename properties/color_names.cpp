// The colour combos' item names from the plug-in's own string table, and the named colour of an
// item value or a name.
#include "properties/color_names.h"

#include "properties/stored_colors.h"

CString ColorName(UINT id) {
  CString name;
  name.LoadString(id);
  return name;
}

int NamedColorItem(uint32_t value) noexcept {
  for (int item = 0; item < kNamedColorCount; ++item) {
    if (NamedColors[item].stored == value) return item;
  }
  return -1;
}

int ColorIndexFromName(LPCTSTR name) {
  if (name == nullptr) return -1;
  for (int item = 0; item < kNamedColorCount; ++item) {
    CString candidate;
    if (candidate.LoadString(NamedColors[item].name_id) && candidate == name) return item;
  }
  return -1;
}

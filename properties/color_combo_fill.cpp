// Filling the colour combos with the named colours (and "Other Colors") and selecting their items.
#include "properties/color_combo_box.h"

#include "properties/stored_colors.h"

namespace {

// Appends an item named by string `nameId` carrying `value`.
void add_color_item(CComboBox& combo, UINT nameId, uint32_t value) {
  const int item = combo.AddString(ColorName(nameId));
  if (item >= 0) combo.SetItemData(item, value);
}

// Lists the eight named colours; a named `value` selects its item and names `name`. Answers the
// item selected, -1 when none.
int fill_named_colors(CComboBox& combo, uint32_t value, CString& name) {
  combo.ResetContent();
  for (const Named_Color& named : NamedColors) add_color_item(combo, named.name_id, named.stored);
  const int item = NamedColorItem(value);
  if (item >= 0) {
    name = ColorName(NamedColors[item].name_id);
    combo.SetCurSel(item);
  }
  return item;
}

}  // namespace

void SelectFixedColorItem(CComboBox& combo, uint32_t value) {
  if (const int item = NamedColorItem(value); item >= 0) combo.SetCurSel(item);
}

void FillColorCombo(CComboBox& combo, uint32_t value, CString& name) { fill_named_colors(combo, value, name); }

void FillColorComboWithOther(CComboBox& combo, uint32_t value, CString& name) {
  const int named = fill_named_colors(combo, value, name);
  add_color_item(combo, kOtherColorsNameId, value);
  if (named < 0) {
    name = ColorName(kOtherColorsNameId);
    combo.SetCurSel(kOtherColorsItem);
  }
}

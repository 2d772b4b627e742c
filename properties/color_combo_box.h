// CColorComboBox: the owner-drawn colour combos of the custom-properties dialog, each item a colour
// swatch and its name with the stored colour value as item data; and the helpers that fill them
// and select their items.
#pragma once

#include <afxwin.h>

#include <cstdint>

#include "properties/color_names.h"

class CColorComboBox : public CComboBox {
 public:
  // `otherColor`: the swatch of items that carry none of the eight names; -1 for none.
  explicit CColorComboBox(int32_t otherColor) : m_otherColor(otherColor) {}

  void SetOtherColor(int32_t color) { m_otherColor = color; }

  // Draws one item: its text beside a swatch of its name's colour (m_otherColor for any other
  // text, -1 showing white), with the dialog palette selected on a palette display.
  void DrawItem(LPDRAWITEMSTRUCT draw) override;

  // COLORREF of the swatch of "Other Colors" (and of any text that is no colour name); -1: none.
  int32_t m_otherColor;
};

// Selects the named item whose item value is `value` (0x000000 item 0 .. 0xFFFFFF item 7); any
// other value leaves the selection as it is.
void SelectFixedColorItem(CComboBox& combo, uint32_t value);

// Empties `combo` and lists "White" to "Black" with their item values. A named `value` selects its
// item and loads its name into `name`; any other value selects nothing and leaves `name`.
void FillColorCombo(CComboBox& combo, uint32_t value, CString& name);

// As FillColorCombo, then "Other Colors" with `value` as its item value; a `value` that is none of
// the eight selects "Other Colors" and loads that name into `name`.
void FillColorComboWithOther(CComboBox& combo, uint32_t value, CString& name);

// Drawing one item of a colour combo: its name on the item's background, and its swatch.
#include "properties/color_combo_box.h"

#include "properties/dialog_palette.h"
#include "properties/stored_colors.h"

namespace {

// Margin of the swatch inside the item, and the gap between swatch and text.
constexpr int kSwatchMargin = 2;
constexpr int kTextGap = 3;

// The swatch of a name's position: the colour the name says, whatever the item value stores.
COLORREF named_swatch(int position) { return PlainColorOfStored(NamedColors[position].stored); }

// `color` as a palette-relative colour, so that a palette display shows the nearest entry of the
// selected palette.
COLORREF palette_relative(int32_t color) {
  const auto rgb = static_cast<COLORREF>(color);
  return PALETTERGB(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

}  // namespace

void CColorComboBox::DrawItem(LPDRAWITEMSTRUCT draw) {
  if (draw->itemID == static_cast<UINT>(-1)) return;
  CDC* dc = CDC::FromHandle(draw->hDC);
  if (dc == nullptr) return;

  CPalette* previous = nullptr;
  const bool paletteSelected = DialogPalette != nullptr;
  if (paletteSelected) {
    previous = dc->SelectPalette(DialogPalette, FALSE);
    dc->RealizePalette();
  }

  const RECT item = draw->rcItem;
  const bool disabled = (draw->itemState & ODS_DISABLED) != 0;
  dc->SetTextColor(GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
  dc->SetBkColor(GetSysColor(disabled ? COLOR_3DFACE : COLOR_WINDOW));

  // The text first, opaque over the whole item; the swatch then covers its left part.
  CString text;
  GetLBText(static_cast<int>(draw->itemID), text);
  const int height = item.bottom - item.top;
  const int side = height - 2 * kSwatchMargin;
  const CSize extent = dc->GetTextExtent(text, text.GetLength());
  dc->ExtTextOut(item.left + side + kSwatchMargin + kTextGap, item.top + (height - extent.cy) / 2,
                 ETO_CLIPPED | ETO_OPAQUE, &item, text, static_cast<UINT>(text.GetLength()), nullptr);

  const int named = ColorIndexFromName(text);
  const int32_t swatchColor = named < 0 ? m_otherColor : static_cast<int32_t>(named_swatch(named));
  const RECT swatch = {item.left + kSwatchMargin, item.top + kSwatchMargin, item.left + kSwatchMargin + side,
                       item.bottom - kSwatchMargin};
  CBrush brush(palette_relative(swatchColor));
  dc->FillRect(&swatch, &brush);
  dc->FrameRect(&swatch, CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
  brush.DeleteObject();

  if (draw->itemState & ODS_FOCUS) dc->DrawFocusRect(&item);
  if (paletteSelected) dc->SelectPalette(previous, FALSE);
}

// Drawing the items of a colour combo: text, swatch, colours of the state, focus, and the dialog
// palette on a palette display.
#include <gtest/gtest.h>
#include <win32_stub/gdi.h>
#include <win32_stub/state.h>

#include "color_combo_test.h"
#include "properties/color_combo_box.h"
#include "properties/dialog_palette.h"

namespace {

using win32_stub::GdiOperation;
using Kind = GdiOperation::Kind;

// The item rectangle of every direct draw: 20 pixels high, so the swatch side is 16.
constexpr RECT kItem = {10, 20, 170, 40};
constexpr RECT kSwatch = {12, 22, 28, 38};
constexpr int kTextX = 31;  // after the swatch and a gap

bool same_rect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class ColorComboDraw : public Color_Combo_Test {
 protected:
  void SetUp() override {
    Color_Combo_Test::SetUp();
    m_dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(m_dc, nullptr);
    CString name;
    FillColorComboWithOther(m_swap, 0x0000FF, name);
  }
  void TearDown() override {
    DeleteDC(m_dc);
    Color_Combo_Test::TearDown();
  }

  // Has the combo draw `item` in kItem with `state`; answers what reached the device context.
  std::vector<GdiOperation> draw(int item, UINT state = 0) {
    DRAWITEMSTRUCT record{};
    record.CtlType = ODT_COMBOBOX;
    record.CtlID = 1008;
    record.itemID = static_cast<UINT>(item);
    record.itemAction = ODA_DRAWENTIRE;
    record.itemState = state;
    record.hwndItem = m_swap.m_hWnd;
    record.hDC = m_dc;
    record.rcItem = kItem;
    record.itemData = item >= 0 ? m_swap.GetItemData(item) : 0;
    const size_t before = win32_stub::gdi_operations(m_dc).size();
    m_swap.DrawItem(&record);
    const std::vector<GdiOperation> all = win32_stub::gdi_operations(m_dc);
    return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
  }

  HDC m_dc = nullptr;
};

// Text first (opaque over the item, centred in its height), then the swatch filled and framed.
void expect_item(const std::vector<GdiOperation>& ops, const wchar_t* text, COLORREF swatch, COLORREF textColor,
                 COLORREF background) {
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[0].kind, Kind::text);
  EXPECT_EQ(ops[0].text, text);
  EXPECT_EQ(ops[0].x, kTextX);
  EXPECT_EQ(ops[0].y, 23);  // 20 + (20 - 13) / 2
  EXPECT_EQ(ops[0].options, ETO_CLIPPED | ETO_OPAQUE);
  EXPECT_TRUE(same_rect(ops[0].rect, kItem));
  EXPECT_EQ(ops[0].color, textColor);
  EXPECT_EQ(ops[0].background, background);
  EXPECT_EQ(ops[1].kind, Kind::fill_rect);
  EXPECT_TRUE(same_rect(ops[1].rect, kSwatch));
  EXPECT_EQ(ops[1].color, swatch);
  EXPECT_EQ(ops[2].kind, Kind::frame_rect);
  EXPECT_TRUE(same_rect(ops[2].rect, kSwatch));
  EXPECT_EQ(ops[2].color, 0x000000u);
}

// Swatches are drawn as named, whatever the item value stores, and as palette-relative colours.
TEST_F(ColorComboDraw, SwatchesShowTheNamedColours) {
  struct Case {
    int item;
    const wchar_t* text;
    DWORD_PTR value;
    COLORREF swatch;
  };
  const Case cases[] = {
      {0, L"White", 0x000000, 0x02FFFFFF}, {1, L"Red", 0x0000FF, 0x020000FF},    {2, L"Yellow", 0x00FFFF, 0x0200FFFF},
      {3, L"Green", 0x00FF00, 0x0200FF00}, {4, L"Cyan", 0xFFFF00, 0x02FFFF00},   {5, L"Blue", 0xFF0000, 0x02FF0000},
      {6, L"Magenta", 0xFF00FF, 0x02FF00FF}, {7, L"Black", 0xFFFFFF, 0x02000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(m_swap.GetItemData(c.item), c.value);
    const std::vector<GdiOperation> ops = draw(c.item);
    expect_item(ops, c.text, c.swatch, 0x000000, 0xFFFFFF);
    if (ops.size() == 3) {
      EXPECT_EQ(ops[1].shown, c.swatch & 0xFFFFFF);  // true colour shows it as it is
    }
  }
}

TEST_F(ColorComboDraw, OtherColorsShowsTheOtherColourAndWhiteWithoutOne) {
  expect_item(draw(8), L"Other Colors", 0x02FFFFFF, 0x000000, 0xFFFFFF);  // -1: none yet
  m_swap.SetOtherColor(0x7F3F5F);
  EXPECT_EQ(m_swap.m_otherColor, 0x7F3F5F);
  expect_item(draw(8), L"Other Colors", 0x027F3F5F, 0x000000, 0xFFFFFF);
}

TEST_F(ColorComboDraw, DisabledItemsUseGreyTextOnTheFaceColour) {
  expect_item(draw(3, ODS_DISABLED), L"Green", 0x0200FF00, 0x6D6D6D, 0xF0F0F0);
}

TEST_F(ColorComboDraw, SelectionIsNotDrawnFocusIsFramedLast) {
  expect_item(draw(5, ODS_SELECTED), L"Blue", 0x02FF0000, 0x000000, 0xFFFFFF);
  const std::vector<GdiOperation> ops = draw(5, ODS_SELECTED | ODS_FOCUS);
  ASSERT_EQ(ops.size(), 4u);
  EXPECT_EQ(ops[3].kind, Kind::focus_rect);
  EXPECT_TRUE(same_rect(ops[3].rect, kItem));
}

TEST_F(ColorComboDraw, NoItemDrawsNothing) {
  EXPECT_TRUE(draw(-1).empty());
  EXPECT_TRUE(draw(-1, ODS_FOCUS).empty());
}

TEST_F(ColorComboDraw, NoDeviceContextDrawsNothing) {
  DRAWITEMSTRUCT record{};
  record.CtlType = ODT_COMBOBOX;
  record.itemID = 0;
  record.itemAction = ODA_DRAWENTIRE;
  record.hwndItem = m_swap.m_hWnd;
  record.rcItem = kItem;
  const size_t before = win32_stub::gdi_operations().size();
  m_swap.DrawItem(&record);
  EXPECT_EQ(win32_stub::gdi_operations().size(), before);
}

TEST_F(ColorComboDraw, BrushesAreDeletedAfterDrawing) {
  const long before = win32_stub::live_gdi_objects();
  draw(8, ODS_FOCUS);
  EXPECT_EQ(win32_stub::live_gdi_objects(), before);
}

// On a palette display the dialog palette is selected and realised around the drawing, and the
// swatch shows the palette's colour; the device context gets its own palette back.
TEST_F(ColorComboDraw, PaletteDisplayDrawsWithTheDialogPalette) {
  win32_stub::set_display(win32_stub::Display::palette_256);
  BuildDialogPalette();
  ASSERT_NE(DialogPalette, nullptr);
  const HPALETTE own = static_cast<HPALETTE>(GetCurrentObject(m_dc, OBJ_PAL));
  m_swap.SetOtherColor(0x996633);  // a colour of the cube: shown as it is

  const std::vector<GdiOperation> ops = draw(8);
  ASSERT_EQ(ops.size(), 6u);
  EXPECT_EQ(ops[0].kind, Kind::select_palette);
  EXPECT_EQ(ops[0].palette, static_cast<HPALETTE>(DialogPalette->GetSafeHandle()));
  EXPECT_FALSE(ops[0].forceBackground);
  EXPECT_EQ(ops[1].kind, Kind::realize_palette);
  EXPECT_EQ(ops[1].entries, 256u);
  expect_item({ops.begin() + 2, ops.end() - 1}, L"Other Colors", 0x02996633, 0x000000, 0xFFFFFF);
  EXPECT_EQ(ops[3].shown, 0x996633u);
  EXPECT_EQ(ops[5].kind, Kind::select_palette);
  EXPECT_EQ(ops[5].palette, own);
  EXPECT_EQ(GetCurrentObject(m_dc, OBJ_PAL), own);
}

// A palette display without the dialog palette (it could not be built): no palette is selected,
// and the swatch shows the nearest static colour.
TEST_F(ColorComboDraw, PaletteDisplayWithoutTheDialogPaletteSelectsNone) {
  win32_stub::set_display(win32_stub::Display::palette_256);
  m_swap.SetOtherColor(0x996633);
  const std::vector<GdiOperation> ops = draw(8);
  expect_item(ops, L"Other Colors", 0x02996633, 0x000000, 0xFFFFFF);
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_NE(ops[1].shown, 0x996633u);
}

TEST_F(ColorComboDraw, TrueColourSelectsNoPalette) {
  BuildDialogPalette();
  ASSERT_EQ(DialogPalette, nullptr);
  expect_item(draw(0), L"White", 0x02FFFFFF, 0x000000, 0xFFFFFF);
}

// The dialog reflects the owner-draw request of its combo to the combo's object.
TEST_F(ColorComboDraw, TheDialogHasTheComboDrawItsItems) {
  m_swap.SetOtherColor(0x123456);
  const size_t before = win32_stub::gdi_operations(m_dc).size();
  ASSERT_TRUE(win32_stub::draw_combo_item(m_swap.m_hWnd, 8, ODS_FOCUS, m_dc));
  const std::vector<GdiOperation> all = win32_stub::gdi_operations(m_dc);
  const std::vector<GdiOperation> ops(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  ASSERT_EQ(ops.size(), 4u);
  EXPECT_EQ(ops[0].text, L"Other Colors");
  const RECT item = ops[0].rect;
  const int side = item.bottom - item.top - 4;
  EXPECT_EQ(ops[0].x, item.left + side + 5);
  EXPECT_EQ(ops[1].color, 0x02123456u);
  EXPECT_TRUE(same_rect(ops[1].rect, RECT{item.left + 2, item.top + 2, item.left + 2 + side, item.bottom - 2}));
  EXPECT_TRUE(same_rect(ops[3].rect, item));
}

}  // namespace

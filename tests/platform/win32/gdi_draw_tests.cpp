// Drawing into device contexts: what is recorded, the colours as each display shows them, the
// fixed-cell font and the bound on the record.
#include <windows.h>

#include <win32_stub/gdi.h>

#include "gdi_test.h"

namespace {

using win32_stub::Display;
using win32_stub::GdiOperation;

// Fills a rectangle of `dc` with a new solid brush of `color` and answers the colour shown.
COLORREF shown_fill(HDC dc, COLORREF color) {
  // The brush is deleted right after the fill, because the record keeps the colour values and not
  // the brush.
  const HBRUSH brush = CreateSolidBrush(color);
  const RECT rect{0, 0, 4, 4};
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
  const std::vector<GdiOperation> operations = win32_stub::gdi_operations(dc);
  // An empty record gives CLR_INVALID, a value no case expects. Otherwise the last entry for this
  // DC is the fill just made.
  return operations.empty() ? CLR_INVALID : operations.back().shown;
}

TEST_F(GdiTest, RectanglesAreRecordedWithTheBrushColourAsGiven) {
  const HDC dc = CreateCompatibleDC(nullptr);
  // PALETTERGB adds the 0x02 flag to RGB: 0x02000000 | 0x563412 = 0x02563412. The record keeps the
  // colour as given, and on true colour the shown colour drops the flag, giving 0x563412.
  const HBRUSH brush = CreateSolidBrush(PALETTERGB(0x12, 0x34, 0x56));
  const RECT fill{1, 2, 30, 40};
  const RECT frame{3, 4, 5, 6};
  const RECT focus{7, 8, 9, 10};
  EXPECT_EQ(FillRect(dc, &fill, brush), 1);
  EXPECT_EQ(FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 1);
  EXPECT_TRUE(DrawFocusRect(dc, &focus));
  EXPECT_EQ(FillRect(dc, &fill, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))), 1) << "draws nothing";
  // A null brush or a null rectangle returns 0 and records nothing. Together with the NULL_BRUSH
  // fill, that leaves exactly three entries.
  EXPECT_EQ(FillRect(dc, &fill, nullptr), 0);
  EXPECT_EQ(FillRect(dc, nullptr, brush), 0);

  const std::vector<GdiOperation> operations = win32_stub::gdi_operations(dc);
  ASSERT_EQ(operations.size(), 3u);
  EXPECT_EQ(operations[0].kind, GdiOperation::Kind::fill_rect);
  EXPECT_EQ(operations[0].rect.left, 1);
  EXPECT_EQ(operations[0].rect.bottom, 40);
  EXPECT_EQ(operations[0].color, 0x02563412u);
  EXPECT_EQ(operations[0].shown, 0x563412u);
  EXPECT_EQ(operations[1].kind, GdiOperation::Kind::frame_rect);
  EXPECT_EQ(operations[1].rect.right, 5);
  // The stock black brush is recorded with colour 0.
  EXPECT_EQ(operations[1].color, 0x000000u);
  EXPECT_EQ(operations[2].kind, GdiOperation::Kind::focus_rect);
  EXPECT_EQ(operations[2].rect.top, 8);
  DeleteObject(brush);
  DeleteDC(dc);
  // The record for a DC stays readable after DeleteDC.
  EXPECT_EQ(win32_stub::gdi_operations(dc).size(), 3u) << "still readable after the DC went";
}

TEST_F(GdiTest, ColoursAreShownAsEachDisplayCan) {
  // A palette holding the exact colour 0x0101FF at entry 3 and 0x7F7FFF at entry 5.
  std::vector<unsigned char> bytes = logical_palette(8);
  auto* logical = reinterpret_cast<LOGPALETTE*>(bytes.data());
  logical->palPalEntry[3] = {0xFF, 0x01, 0x01, PC_NOCOLLAPSE};
  logical->palPalEntry[5] = {0xFF, 0x7F, 0x7F, PC_NOCOLLAPSE};
  const HPALETTE palette = CreatePalette(logical);
  const HDC dc = CreateCompatibleDC(nullptr);

  // Each case sets a display, picks the test palette or the default one, and optionally realises
  // it. For example, 0x02FFFFFF shows white on both displays, and PALETTEINDEX(8) on the 8-entry
  // palette falls back to entry 0, expected as 0x00FF00.
  struct Case {
    const char* name;
    Display display;
    bool selectPalette;
    bool realize;
    COLORREF color;
    COLORREF shown;
  } cases[] = {
      {"true colour, plain", Display::true_color, false, false, 0x00806040, 0x806040},
      {"true colour, palette-relative", Display::true_color, false, false, 0x02806040, 0x806040},
      {"true colour, -1 palette-relative", Display::true_color, false, false, 0x02FFFFFF, 0xFFFFFF},
      {"true colour, index", Display::true_color, true, false, PALETTEINDEX(3), 0x0101FF},
      {"index past the palette: entry 0", Display::true_color, true, false, PALETTEINDEX(8), 0x00FF00},
      // Nearest static colour to 0xFF8080 (red 0x80, green 0x80, blue 0xFF) is sky blue 0xF0CAA6.
      {"palette display, plain", Display::palette_256, true, true, 0x00FF8080, 0xF0CAA6},
      {"palette display, relative, realised", Display::palette_256, true, true, 0x027F7FFF, 0x7F7FFF},
      {"palette display, relative, near an entry", Display::palette_256, true, true, 0x020000FF, 0x0101FF},
      // Without realising, the static colours: 0x7F7FFF is nearest to grey 0xA4A0A0.
      {"palette display, relative, not realised", Display::palette_256, true, false, 0x027F7FFF, 0xA4A0A0},
      {"palette display, relative, default palette", Display::palette_256, false, false, 0x020101FF, 0x0000FF},
      {"palette display, -1 palette-relative", Display::palette_256, false, false, 0x02FFFFFF, 0xFFFFFF},
  };
  for (const Case& c : cases) {
    win32_stub::set_display(c.display);
    // The palette is selected anew on every pass. The "not realised" case follows realised ones
    // yet expects the static colours, so this selection undoes an earlier realisation.
    SelectPalette(dc, c.selectPalette ? palette : static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    if (c.realize) RealizePalette(dc);
    EXPECT_EQ(shown_fill(dc, c.color), c.shown) << c.name;
  }
  // The default palette is put back before cleanup, because a palette selected into a live DC
  // cannot be deleted.
  SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
  DeleteDC(dc);
  DeleteObject(palette);
}

TEST_F(GdiTest, TextIsRecordedWithItsColoursAndMeasuredInFixedCells) {
  const HDC dc = CreateCompatibleDC(nullptr);
  // Each setter returns the previous colour, which shows a new DC starts with black text on white.
  EXPECT_EQ(SetTextColor(dc, RGB(109, 109, 109)), RGB(0, 0, 0)) << "black text to start with";
  EXPECT_EQ(SetBkColor(dc, RGB(240, 240, 240)), RGB(255, 255, 255)) << "on white";
  const RECT box{0, 10, 100, 26};
  // A count of 6 records only the first six characters, "Yellow", together with the rectangle and
  // the options.
  EXPECT_TRUE(ExtTextOutW(dc, 21, 11, ETO_OPAQUE | ETO_CLIPPED, &box, L"Yellow and more", 6, nullptr));
  EXPECT_TRUE(ExtTextOutW(dc, 0, 0, 0, nullptr, nullptr, 0, nullptr));
  // A null string with a count of 0 is recorded as empty text. A nonzero count with a null string
  // fails and records nothing, so there are two entries.
  EXPECT_FALSE(ExtTextOutW(dc, 0, 0, 0, nullptr, nullptr, 3, nullptr));

  const std::vector<GdiOperation> operations = win32_stub::gdi_operations(dc);
  ASSERT_EQ(operations.size(), 2u);
  const GdiOperation& text = operations[0];
  EXPECT_EQ(text.kind, GdiOperation::Kind::text);
  EXPECT_EQ(text.text, L"Yellow");
  EXPECT_EQ(text.x, 21);
  EXPECT_EQ(text.y, 11);
  EXPECT_EQ(text.options, ETO_OPAQUE | ETO_CLIPPED);
  EXPECT_EQ(text.rect.top, 10);
  EXPECT_EQ(text.rect.right, 100);
  // RGB(109, 109, 109) is 0x6D6D6D, and 240 is 0xF0.
  EXPECT_EQ(text.color, 0x6D6D6Du);
  EXPECT_EQ(text.background, 0xF0F0F0u);
  EXPECT_EQ(operations[1].text, L"");

  struct Case {
    const wchar_t* text;
    int count;
    BOOL answered;
    LONG cx;
    LONG cy;
  } cases[] = {{L"White", 5, TRUE, 30, 13}, {L"Other Colors", 12, TRUE, 72, 13}, {L"", 0, TRUE, 0, 13},
               {L"abc", -1, FALSE, 0, 0},   {nullptr, 2, FALSE, 0, 0}};
  for (const Case& c : cases) {
    SIZE size{0, 0};
    EXPECT_EQ(GetTextExtentPoint32W(dc, c.text, c.count, &size), c.answered) << c.count;
    EXPECT_EQ(size.cx, c.cx) << c.count;
    EXPECT_EQ(size.cy, c.cy) << c.count;
  }
  DeleteDC(dc);
  // Once the DC is deleted, SetTextColor answers CLR_INVALID.
  EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID) << "a deleted DC";
}

TEST_F(GdiTest, TheUserInterfaceHasFixedColours) {
  struct Case {
    int index;
    DWORD color;
  } cases[] = {{COLOR_WINDOW, 0xFFFFFF},    {COLOR_WINDOWTEXT, 0x000000},    {COLOR_GRAYTEXT, 0x6D6D6D},
               {COLOR_3DFACE, 0xF0F0F0},    {COLOR_HIGHLIGHT, 0xD77800},     {COLOR_HIGHLIGHTTEXT, 0xFFFFFF},
               {99, 0}};
  // The unknown index 99 answers 0.
  for (const Case& c : cases) EXPECT_EQ(GetSysColor(c.index), c.color) << c.index;
}

TEST_F(GdiTest, TheRecordKeepsTheFirst4096CallsAndCountsTheRest) {
  const HDC dc = CreateCompatibleDC(nullptr);
  const RECT rect{0, 0, 1, 1};
  // Of the 4100 calls, the first 4096 are kept and the last 4 are only counted.
  for (int i = 0; i < 4100; ++i) DrawFocusRect(dc, &rect);
  // Without a DC argument, gdi_operations reads the whole record.
  EXPECT_EQ(win32_stub::gdi_operations().size(), 4096u);
  EXPECT_EQ(win32_stub::gdi_operations_dropped(), 4ul);
  // The reset clears both the record and the dropped count, but not the DC itself.
  test_state::reset();
  EXPECT_TRUE(win32_stub::gdi_operations().empty());
  EXPECT_EQ(win32_stub::gdi_operations_dropped(), 0ul);
  EXPECT_TRUE(DrawFocusRect(dc, &rect)) << "the DC outlives the reset";
  EXPECT_EQ(win32_stub::gdi_operations(dc).size(), 1u);
  DeleteDC(dc);
}

}  // namespace

// CDC, CBrush and CPalette over the system's device contexts and drawing objects: ownership, the
// handle maps, and a drawing as an owner-drawn item makes it.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <win32_stub/gdi.h>
#include <win32_stub/state.h>

#include <vector>

namespace {

using win32_stub::GdiOperation;

// The fixture notes the live device-context and drawing-object counts after the reset, and
// TearDown checks that each test returned to them, so any handle a test leaves behind fails it.
class GdiWrapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_state::reset();
    dcsBefore_ = win32_stub::live_device_contexts();
    objectsBefore_ = win32_stub::live_gdi_objects();
  }
  void TearDown() override {
    EXPECT_EQ(win32_stub::live_device_contexts(), dcsBefore_) << "a device context was left";
    EXPECT_EQ(win32_stub::live_gdi_objects(), objectsBefore_) << "a brush or palette was left";
    test_state::reset();
  }

  // A logical palette of `count` entries, entry i being grey i.
  static std::vector<unsigned char> logical_palette(WORD count) {
    // The header size is taken up to palPalEntry and one entry is added per colour, because
    // LOGPALETTE declares room for only one entry; the vector owns the memory, so it must outlive
    // every use of the cast pointer.
    std::vector<unsigned char> bytes(offsetof(LOGPALETTE, palPalEntry) + sizeof(PALETTEENTRY) * count);
    auto* palette = reinterpret_cast<LOGPALETTE*>(bytes.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = count;
    for (WORD i = 0; i < count; ++i) {
      // Entry i holds grey i in all three channels, so entry 200 reads red 200; from 256 on, the
      // BYTE cast wraps the grey back to i mod 256.
      const BYTE grey = static_cast<BYTE>(i);
      palette->palPalEntry[i] = {grey, grey, grey, PC_NOCOLLAPSE};
    }
    return bytes;
  }

 private:
  long dcsBefore_ = 0;
  long objectsBefore_ = 0;
};

TEST_F(GdiWrapperTest, ACdcDeletesTheMemoryDcItHoldsAndFromHandleFindsIt) {
  const long before = win32_stub::live_device_contexts();
  HDC handle = nullptr;
  {
    CDC dc;
    EXPECT_EQ(dc.GetSafeHdc(), nullptr);
    // CreateCompatibleDC sets both m_hDC and m_hAttribDC to the new handle, and it fails while the
    // object already holds one.
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    handle = dc.m_hDC;
    EXPECT_EQ(dc.m_hAttribDC, handle);
    EXPECT_FALSE(dc.CreateCompatibleDC(nullptr)) << "holds one already";
    EXPECT_EQ(win32_stub::live_device_contexts(), before + 1);
    EXPECT_EQ(CDC::FromHandle(handle), &dc) << "the attached object";
    EXPECT_EQ(dc.GetDeviceCaps(BITSPIXEL), 32);
  }
  // The wrapper's destructor deletes the DC it holds, which brings the live count back to
  // `before`.
  EXPECT_EQ(win32_stub::live_device_contexts(), before) << "the destructor deleted it";
  EXPECT_EQ(CDC::FromHandle(nullptr), nullptr);

  CDC owner;
  ASSERT_TRUE(owner.CreateCompatibleDC(nullptr));
  // Detach makes the object forget the handle without deleting it, so a later lookup has to make a
  // temporary wrapper, and the test deletes the handle itself to keep TearDown's counts even.
  const HDC detached = owner.Detach();
  EXPECT_EQ(owner.m_hDC, nullptr);
  CDC* temporary = CDC::FromHandle(detached);
  ASSERT_NE(temporary, nullptr);
  EXPECT_NE(temporary, &owner);
  EXPECT_EQ(temporary->m_hDC, detached);
  EXPECT_EQ(temporary->m_hAttribDC, detached);
  // Repeated lookups of one handle return the same temporary wrapper.
  EXPECT_EQ(CDC::FromHandle(detached), temporary) << "one temporary object per handle";
  // DeleteDC on an object that holds no handle answers FALSE.
  EXPECT_FALSE(owner.DeleteDC()) << "holds none";
  EXPECT_TRUE(::DeleteDC(detached));
}

TEST_F(GdiWrapperTest, BrushesAndPalettesDeleteWhatTheyHold) {
  const long before = win32_stub::live_gdi_objects();
  {
    CBrush brush(RGB(1, 2, 3));
    ASSERT_NE(brush.m_hObject, nullptr);
    EXPECT_EQ(brush.GetObjectType(), UINT{OBJ_BRUSH});
    // The brush converts to its HBRUSH, and both the CBrush and the CGdiObject lookup find the
    // attached object.
    EXPECT_EQ(CBrush::FromHandle(brush), &brush);
    EXPECT_EQ(CGdiObject::FromHandle(brush.m_hObject), &brush);
    // Lookup checks the object's type, so a brush handle asked for as a palette gives null.
    EXPECT_EQ(CPalette::FromHandle(reinterpret_cast<HPALETTE>(brush.m_hObject)), nullptr) << "not a palette";

    std::vector<unsigned char> bytes = logical_palette(256);
    CPalette palette;
    EXPECT_EQ(palette.GetEntryCount(), 0);
    ASSERT_TRUE(palette.CreatePalette(reinterpret_cast<LPLOGPALETTE>(bytes.data())));
    EXPECT_EQ(palette.GetEntryCount(), 256);
    EXPECT_FALSE(palette.CreatePalette(reinterpret_cast<LPLOGPALETTE>(bytes.data()))) << "holds one already";
    EXPECT_EQ(CPalette::FromHandle(palette), &palette);
    PALETTEENTRY entry{};
    EXPECT_EQ(palette.GetPaletteEntries(200, 1, &entry), 1u);
    EXPECT_EQ(entry.peRed, 200);
    // The two extra objects are the brush and the palette, and leaving the block deletes both.
    EXPECT_EQ(win32_stub::live_gdi_objects(), before + 2);
  }
  EXPECT_EQ(win32_stub::live_gdi_objects(), before);

  const test_state::Failure failure(win32_stub::kCreateSolidBrush);
  // With solid-brush creation made to fail, the constructor leaves the brush empty instead of
  // throwing, and deleting nothing answers FALSE.
  CBrush refused(RGB(9, 9, 9));
  EXPECT_EQ(refused.m_hObject, nullptr);
  EXPECT_FALSE(refused.DeleteObject());
}

TEST_F(GdiWrapperTest, AnItemIsDrawnThroughTheWrappersWithThePaletteSelectedAndRestored) {
  win32_stub::set_display(win32_stub::Display::palette_256);
  std::vector<unsigned char> bytes = logical_palette(256);
  CPalette palette;
  ASSERT_TRUE(palette.CreatePalette(reinterpret_cast<LPLOGPALETTE>(bytes.data())));
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));

  // For a new DC, the palette it had before is the stock default palette, wrapped.
  CPalette* previous = dc.SelectPalette(&palette, FALSE);
  ASSERT_NE(previous, nullptr);
  EXPECT_EQ(previous->m_hObject, GetStockObject(DEFAULT_PALETTE));
  EXPECT_EQ(dc.GetCurrentPalette(), &palette);
  // Realising maps all 256 entries of the selected palette.
  EXPECT_EQ(dc.RealizePalette(), 256u);
  // SetTextColor answers the previous colour, which is black for a new DC.
  EXPECT_EQ(dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT)), RGB(0, 0, 0));
  dc.SetBkColor(GetSysColor(COLOR_WINDOW));
  const CString text(L"White");
  // Each character measures 6 by 13 here, so the 5 letters of "White" give 30 by 13 and the 3 of
  // "Red" give 18 by 13.
  EXPECT_EQ(dc.GetTextExtent(text), CSize(30, 13));
  EXPECT_EQ(dc.GetTextExtent(L"Red", 3), CSize(18, 13));
  const CRect item(0, 20, 120, 36);
  // The text starts at item.left + 17 = 17, which is the x checked on the recorded text operation.
  EXPECT_TRUE(dc.ExtTextOut(item.left + 17, item.top + 1, ETO_OPAQUE | ETO_CLIPPED, item, text, nullptr));
  // PALETTERGB sets the high byte to 0x02 over RGB, so the brush colour is 0x02808080, which the
  // realised palette shows as its grey 128.
  CBrush swatch(PALETTERGB(128, 128, 128));
  const CRect square(2, 22, 14, 34);
  dc.FillRect(square, &swatch);
  dc.FrameRect(square, CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
  dc.DrawFocusRect(item);
  EXPECT_EQ(dc.SelectPalette(previous, FALSE), &palette);

  // Operations are recorded per DC in order; measuring and setting text or background colours
  // leave no record, which is why only these 7 appear.
  const std::vector<GdiOperation> drawn = win32_stub::gdi_operations(dc.m_hDC);
  const GdiOperation::Kind expected[] = {
      GdiOperation::Kind::select_palette, GdiOperation::Kind::realize_palette, GdiOperation::Kind::text,
      GdiOperation::Kind::fill_rect,      GdiOperation::Kind::frame_rect,      GdiOperation::Kind::focus_rect,
      GdiOperation::Kind::select_palette,
  };
  ASSERT_EQ(drawn.size(), std::size(expected));
  for (size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i].kind, expected[i]) << i;
  EXPECT_EQ(drawn[0].palette, static_cast<HPALETTE>(palette));
  EXPECT_EQ(drawn[2].text, L"White");
  EXPECT_EQ(drawn[2].x, 17);
  // The background shown is the COLOR_WINDOW colour set just before the text was drawn.
  EXPECT_EQ(drawn[2].backgroundShown, 0xFFFFFFu);
  EXPECT_EQ(drawn[3].color, 0x02808080u);
  EXPECT_EQ(drawn[3].shown, 0x808080u) << "grey 128 of the realised palette";
  EXPECT_EQ(drawn[3].rect.right, 14);
  EXPECT_EQ(drawn[4].color, 0x000000u);
  // Putting the earlier palette back selects the stock default palette again.
  EXPECT_EQ(drawn[6].palette, GetStockObject(DEFAULT_PALETTE));
  // Selecting a null palette is refused and answers null.
  EXPECT_EQ(dc.SelectPalette(nullptr, FALSE), nullptr);
}

TEST_F(GdiWrapperTest, SelectingBrushesAnswersWhatWasSelected) {
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  // A new DC has the white stock brush selected, so selecting black gives it back, wrapped as a
  // CBrush because its handle is a brush.
  CGdiObject* white = dc.SelectStockObject(BLACK_BRUSH);
  ASSERT_NE(white, nullptr);
  EXPECT_EQ(white->m_hObject, GetStockObject(WHITE_BRUSH));
  EXPECT_NE(dynamic_cast<CBrush*>(white), nullptr) << "a brush handle is wrapped as a brush";
  CBrush mine(RGB(4, 5, 6));
  CBrush* black = dc.SelectObject(&mine);
  ASSERT_NE(black, nullptr);
  EXPECT_EQ(black->m_hObject, GetStockObject(BLACK_BRUSH));
  // Putting the white brush back answers the permanent wrapper `mine`, not a temporary.
  EXPECT_EQ(dc.SelectObject(static_cast<CBrush*>(white)), &mine);
  // Palettes aren't selected through SelectStockObject, so it answers null for one.
  EXPECT_EQ(dc.SelectStockObject(DEFAULT_PALETTE), nullptr) << "palettes go through SelectPalette";
}

TEST_F(GdiWrapperTest, AWindowLendsItsDeviceContextForAMemoryDcAndTakesItBack) {
  const HWND window = CreateWindowExW(0, WC_DIALOGW, L"d", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  CWnd* wnd = CWnd::FromHandle(window);
  const long before = win32_stub::live_device_contexts();
  CDC* windowDc = wnd->GetDC();
  ASSERT_NE(windowDc, nullptr);
  EXPECT_EQ(GetObjectType(windowDc->m_hDC), DWORD{OBJ_DC});
  CDC memory;
  EXPECT_TRUE(memory.CreateCompatibleDC(windowDc));
  // Releasing the window's DC answers 1, and releasing null answers 0.
  EXPECT_EQ(wnd->ReleaseDC(windowDc), 1);
  EXPECT_EQ(wnd->ReleaseDC(nullptr), 0);
  // Only the memory DC adds to the count taken before GetDC, because the window's DC has been
  // released.
  EXPECT_EQ(win32_stub::live_device_contexts(), before + 1) << "only the memory DC is left";
  EXPECT_TRUE(memory.DeleteDC());
  DestroyWindow(window);
}

}  // namespace

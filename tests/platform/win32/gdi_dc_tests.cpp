// Device contexts: the screen's, a window's and memory ones, what the two kinds of display offer,
// and the system palette.
#include <windows.h>

#include <win32_stub/gdi.h>

#include "gdi_test.h"

namespace {

using win32_stub::Display;

TEST_F(GdiTest, MemoryAndWindowDeviceContextsAreGivenBackEachTheirOwnWay) {
  // Counts are compared with the value at the start, so the test does not depend on DCs that were
  // live before it ran.
  const long before = win32_stub::live_device_contexts();
  const HDC memory = CreateCompatibleDC(nullptr);
  const HDC screen = GetDC(nullptr);
  ASSERT_NE(memory, nullptr);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(win32_stub::live_device_contexts(), before + 2);
  EXPECT_EQ(GetObjectType(memory), DWORD{OBJ_MEMDC});
  EXPECT_EQ(GetObjectType(screen), DWORD{OBJ_DC});

  // Each of these mismatched calls is refused and leaves the DC live. The count returns to before
  // only after the right call is made for each DC.
  EXPECT_EQ(ReleaseDC(nullptr, memory), 0) << "a memory DC is deleted, not released";
  EXPECT_FALSE(DeleteDC(screen)) << "a DC from GetDC is released, not deleted";
  // A memory DC can also be made from a live screen DC. It is counted and freed like the first
  // one.
  const HDC compatible = CreateCompatibleDC(screen);
  ASSERT_NE(compatible, nullptr);
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
  EXPECT_TRUE(DeleteDC(memory));
  EXPECT_TRUE(DeleteDC(compatible));
  EXPECT_EQ(win32_stub::live_device_contexts(), before);

  // A stale handle finds nothing.
  EXPECT_FALSE(DeleteDC(memory));
  // A second release of the same screen DC finds nothing and returns 0.
  EXPECT_EQ(ReleaseDC(nullptr, screen), 0);
  EXPECT_EQ(GetDeviceCaps(memory, BITSPIXEL), 0);
  EXPECT_EQ(GetObjectType(memory), DWORD{0});
  SetLastError(ERROR_SUCCESS);
  // A null source means "compatible with the screen", but a stale handle is an error and sets
  // ERROR_INVALID_HANDLE.
  EXPECT_EQ(CreateCompatibleDC(memory), nullptr);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_HANDLE});
}

TEST_F(GdiTest, AWindowsDeviceContextNeedsTheLiveWindowAndGoesBackToIt) {
  const HWND window = CreateWindowExW(0, WC_DIALOGW, L"w", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  const HWND other = CreateWindowExW(0, WC_DIALOGW, L"o", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  const HDC dc = GetDC(window);
  ASSERT_NE(dc, nullptr);
  // ReleaseDC has to name the window the DC came from. The wrong window and a null window both
  // return 0 and leave the DC live, so the release with the right window still succeeds.
  EXPECT_EQ(ReleaseDC(other, dc), 0);
  EXPECT_EQ(ReleaseDC(nullptr, dc), 0);
  EXPECT_EQ(ReleaseDC(window, dc), 1);

  DestroyWindow(other);
  SetLastError(ERROR_SUCCESS);
  // Once the window is destroyed, GetDC on its handle fails with ERROR_INVALID_WINDOW_HANDLE.
  EXPECT_EQ(GetDC(other), nullptr);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_WINDOW_HANDLE});
  DestroyWindow(window);
}

TEST_F(GdiTest, TheDisplayTellsWhetherItHasAPalette) {
  // Each case gives the answer expected for an index on the true-colour display and on the
  // 256-colour palette display.
  struct Case {
    int index;
    int trueColor;
    int palette;
  } cases[] = {
      {RASTERCAPS, 0, RC_PALETTE}, {SIZEPALETTE, 0, 256}, {NUMRESERVED, 0, 20}, {BITSPIXEL, 32, 8},
      {NUMCOLORS, -1, 20},         {PLANES, 1, 1},        {HORZRES, 1024, 1024}, {VERTRES, 768, 768},
      {LOGPIXELSX, 96, 96},        {LOGPIXELSY, 96, 96},  {9999, 0, 0},
  };
  // One DC answers for both displays: GetDeviceCaps reads the current display setting at each
  // call, not the setting when the DC was made. The unknown index 9999 answers 0 on both.
  const HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(win32_stub::display(), Display::true_color) << "true colour until a test sets another";
  for (const Case& c : cases) EXPECT_EQ(GetDeviceCaps(dc, c.index), c.trueColor) << c.index;
  win32_stub::set_display(Display::palette_256);
  for (const Case& c : cases) EXPECT_EQ(GetDeviceCaps(dc, c.index), c.palette) << c.index;
  // The reset puts the display back to true colour but leaves this DC usable.
  test_state::reset();
  EXPECT_EQ(win32_stub::display(), Display::true_color);
  EXPECT_EQ(GetDeviceCaps(dc, RASTERCAPS), 0);
  DeleteDC(dc);
}

TEST_F(GdiTest, ThePaletteDisplaysSystemPaletteHasTheStaticColoursAtBothEnds) {
  const HDC dc = CreateCompatibleDC(nullptr);
  PALETTEENTRY entries[256];
  EXPECT_EQ(GetSystemPaletteEntries(dc, 0, 256, entries), 0u) << "no system palette on true colour";
  // A count of 0 with a null buffer asks only for the size, and true colour has no entries.
  EXPECT_EQ(GetSystemPaletteEntries(dc, 0, 0, nullptr), 0u);

  win32_stub::set_display(Display::palette_256);
  EXPECT_EQ(GetSystemPaletteEntries(dc, 0, 0, nullptr), 256u);
  ASSERT_EQ(GetSystemPaletteEntries(dc, 0, 256, entries), 256u);
  // The spot checks cover the ten entries at each end and three entries in between (10, 128 and
  // 245), which are all zero.
  struct Case {
    int index;
    BYTE red, green, blue;
  } cases[] = {
      {0, 0, 0, 0},         {1, 128, 0, 0},     {7, 192, 192, 192}, {8, 192, 220, 192}, {9, 166, 202, 240},
      {10, 0, 0, 0},        {128, 0, 0, 0},     {245, 0, 0, 0},     {246, 255, 251, 240}, {247, 160, 160, 164},
      {248, 128, 128, 128}, {249, 255, 0, 0},   {252, 0, 0, 255},   {255, 255, 255, 255},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(entries[c.index].peRed, c.red) << c.index;
    EXPECT_EQ(entries[c.index].peGreen, c.green) << c.index;
    EXPECT_EQ(entries[c.index].peBlue, c.blue) << c.index;
    EXPECT_EQ(entries[c.index].peFlags, 0) << c.index;
  }
  // A range past the end is cut to the palette.
  EXPECT_EQ(GetSystemPaletteEntries(dc, 250, 10, entries), 6u);
  // Of the six entries copied from index 250 onward, entries[5] is index 255, whose red is 255.
  EXPECT_EQ(entries[5].peRed, 255);
  // A start at 256 lies past the last entry, so nothing is copied.
  EXPECT_EQ(GetSystemPaletteEntries(dc, 256, 1, entries), 0u);
  DeleteDC(dc);
  EXPECT_EQ(GetSystemPaletteEntries(dc, 0, 256, entries), 0u) << "a deleted DC";
}

TEST_F(GdiTest, InjectedFailuresMakeNoDeviceContext) {
  struct Case {
    const char* operation;
    long code;
    DWORD error;
  } cases[] = {
      {win32_stub::kCreateCompatibleDC, 0, ERROR_NOT_ENOUGH_MEMORY},
      {win32_stub::kCreateCompatibleDC, ERROR_INVALID_HANDLE, ERROR_INVALID_HANDLE},
      {win32_stub::kGetDC, 0, ERROR_NOT_ENOUGH_MEMORY},
  };
  for (const Case& c : cases) {
    const long before = win32_stub::live_device_contexts();
    // The failure lives only for this pass. A code of 0 yields ERROR_NOT_ENOUGH_MEMORY, while a
    // nonzero code becomes the last error as it is.
    const test_state::Failure failure(c.operation, test_state::once(1, c.code));
    // The operation name decides which of the two creating calls is made, so the armed failure is
    // the one that gets hit.
    const HDC dc = std::string(c.operation) == win32_stub::kGetDC ? GetDC(nullptr) : CreateCompatibleDC(nullptr);
    EXPECT_EQ(dc, nullptr) << c.operation;
    EXPECT_EQ(GetLastError(), c.error) << c.operation;
    // A failed creation leaves no DC counted.
    EXPECT_EQ(win32_stub::live_device_contexts(), before) << c.operation;
  }
}

}  // namespace

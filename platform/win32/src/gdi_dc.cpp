// Device contexts: the screen's and windows' (GetDC), memory ones (CreateCompatibleDC), and what the
// display offers.
#include <algorithm>

#include <win32_stub/gdi.h>

#include "gdi_table.h"
#include "window_table.h"

using namespace win32_gdi;

namespace {

// Only the window table's lock is held here, and it is released before GetDC takes the GDI table's
// lock.
bool window_is_live(HWND window) {
  win32_windows::WindowTable& windows = win32_windows::WindowTable::instance();
  const std::lock_guard guard(windows.lock());
  return windows.find(window) != nullptr;
}

bool palette_display() { return GdiTable::instance().display == win32_stub::Display::palette_256; }

}  // namespace

// A null window gives the screen's DC. The window is checked first, then the injected failure; the
// new DC starts with the stock brush and palette.
HDC GetDC(HWND window) {
  if (window && !window_is_live(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (fails_now(win32_stub::kGetDC)) return nullptr;
  GdiTable& table = GdiTable::instance();
  const std::lock_guard guard(table.lock());
  return table.add_dc({.window = window});
}

// Only a DC from GetDC for this same window is released. A memory DC, or one from another window,
// answers 0 and stays live.
int ReleaseDC(HWND window, HDC dc) {
  GdiTable& table = GdiTable::instance();
  const std::lock_guard guard(table.lock());
  const DeviceContext* found = table.find_dc(dc);
  if (!found || found->memory || found->window != window) return 0;
  table.remove_dc(dc);
  return 1;
}

HDC CreateCompatibleDC(HDC dc) {
  {
    GdiTable& table = GdiTable::instance();
    const std::lock_guard guard(table.lock());
    if (dc && !table.find_dc(dc)) {
      SetLastError(ERROR_INVALID_HANDLE);
      return nullptr;
    }
  }
  if (fails_now(win32_stub::kCreateCompatibleDC)) return nullptr;
  GdiTable& table = GdiTable::instance();
  const std::lock_guard guard(table.lock());
  return table.add_dc({.memory = true});
}

// Only memory DCs are deleted here; a DC from GetDC must go through ReleaseDC.
BOOL DeleteDC(HDC dc) {
  GdiTable& table = GdiTable::instance();
  const std::lock_guard guard(table.lock());
  const DeviceContext* found = table.find_dc(dc);
  if (!found || !found->memory) return FALSE;
  table.remove_dc(dc);
  return TRUE;
}

// Reports a fixed 1024x768 screen at 96 dpi. A palette display reports 8 bits with 20 reserved
// colours out of 256; otherwise 32 bits and NUMCOLORS -1.
int GetDeviceCaps(HDC dc, int index) {
  GdiTable& table = GdiTable::instance();
  const std::lock_guard guard(table.lock());
  if (!table.find_dc(dc)) return 0;
  const bool palette = palette_display();
  switch (index) {
    case HORZRES: return 1024;
    case VERTRES: return 768;
    case BITSPIXEL: return palette ? 8 : 32;
    case PLANES: return 1;
    case NUMCOLORS: return palette ? 20 : -1;
    case RASTERCAPS: return palette ? RC_PALETTE : 0;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case SIZEPALETTE: return palette ? 256 : 0;
    case NUMRESERVED: return palette ? 20 : 0;
    default: return 0;
  }
}

UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, LPPALETTEENTRY entries) {
  constexpr UINT kSize = 256;
  GdiTable& table = GdiTable::instance();
  const std::lock_guard guard(table.lock());
  if (!table.find_dc(dc) || !palette_display()) return 0;
  // A null buffer asks for the size, 256, and nothing is copied.
  if (!entries) return kSize;
  if (start >= kSize) return 0;
  // For example, start 250 and count 10 copy 6 entries, 250-255, which come from kStaticColors[14]
  // to [19].
  const UINT copied = std::min(count, kSize - start);
  for (UINT i = 0; i < copied; ++i) {
    const UINT index = start + i;
    // Entries 10-245 are not tracked and come back as all-zero entries.
    entries[i] = index < 10 ? kStaticColors[index] : index >= 246 ? kStaticColors[index - 236] : PALETTEENTRY{};
  }
  return copied;
}

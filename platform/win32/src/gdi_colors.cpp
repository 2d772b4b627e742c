// The display's colours: the static colours of the system palette, how a colour is shown, and the
// colours of the user interface.
#include <limits>

#include "gdi_table.h"

namespace win32_gdi {

// The order is relied on: GetSystemPaletteEntries serves palette index 0-9 from the first ten
// entries and 246-255 from the last ten, and DEFAULT_PALETTE is built from all twenty.
const PALETTEENTRY kStaticColors[20] = {
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
    {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
    {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
};

namespace {

COLORREF rgb_of(const PALETTEENTRY& entry) { return RGB(entry.peRed, entry.peGreen, entry.peBlue); }

// The entry nearest to `color` (the first of equally near ones).
COLORREF nearest(const PALETTEENTRY* entries, size_t count, COLORREF color) {
  // Because best starts at the largest long, the first entry always replaces it; with count 0 the
  // answer is 0.
  long best = std::numeric_limits<long>::max();
  COLORREF found = 0;
  for (size_t i = 0; i < count; ++i) {
    const long dr = long{entries[i].peRed} - GetRValue(color);
    const long dg = long{entries[i].peGreen} - GetGValue(color);
    const long db = long{entries[i].peBlue} - GetBValue(color);
    const long distance = dr * dr + dg * dg + db * db;
    // The strict less-than keeps the first of equally near entries. For RGB(64,64,64), black and
    // (128,128,128) are both 12288 away, so black is answered.
    if (distance < best) best = distance, found = rgb_of(entries[i]);
  }
  return found;
}

}  // namespace

COLORREF GdiTable::shown(const DeviceContext& dc, COLORREF color) {
  // The top byte picks the form: 0x01 is a palette index, 0x02 is a palette-relative RGB, and
  // anything else is treated as plain RGB.
  const DWORD kind = color >> 24;
  const COLORREF rgb = color & 0x00FFFFFFu;
  if (kind == 0x01) {
    const std::vector<PALETTEENTRY>& entries = palette_entries(dc);
    const size_t index = color & 0xFFFFu;
    // The low 16 bits are the index. An index past the end shows entry 0, and this happens even on
    // a true_color display.
    return rgb_of(entries[index < entries.size() ? index : 0]);
  }
  // On a true_color display, RGB colours show unchanged apart from losing their top byte.
  if (display == win32_stub::Display::true_color) return rgb;
  if (kind == 0x02) {
    const std::vector<PALETTEENTRY>& entries =
        dc.realized ? palette_entries(dc) : std::get<Palette>(find_object(stock(DEFAULT_PALETTE))->kind).entries;
    return nearest(entries.data(), entries.size(), rgb);
  }
  // On a palette display, a plain RGB colour snaps to the nearest of the 20 static colours.
  return nearest(kStaticColors, std::size(kStaticColors), rgb);
}

// Callers in the shown code check this before taking the table's lock.
bool fails_now(const char* operation) {
  const std::optional<long> injected = test_state::injected_failure(operation);
  if (!injected) return false;
  SetLastError(*injected != 0 ? static_cast<DWORD>(*injected) : DWORD{ERROR_NOT_ENOUGH_MEMORY});
  return true;
}

}  // namespace win32_gdi

// These colours are fixed whatever the display. An unknown index answers 0, which is the same
// value as black.
DWORD GetSysColor(int index) {
  switch (index) {
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_GRAYTEXT: return RGB(109, 109, 109);
    case COLOR_3DFACE: return RGB(240, 240, 240);
    case COLOR_HIGHLIGHT: return RGB(0, 120, 215);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    default: return 0;
  }
}

// Drawing objects: solid and stock brushes, logical palettes, selecting them into device contexts
// and realising palettes.
#include <algorithm>

#include <win32_stub/gdi.h>

#include "gdi_table.h"

using namespace win32_gdi;

namespace {

// A logical palette holds at most this many entries.
constexpr WORD kMaxPaletteEntries = 1024;

// Null when the handle is unknown or names a brush.
const Palette* palette_of(GdiTable& table, HGDIOBJ handle) {
  const Object* object = table.find_object(handle);
  return object ? std::get_if<Palette>(&object->kind) : nullptr;
}

}  // namespace

// A brush made here is not stock, so DeleteObject really removes it.
HBRUSH CreateSolidBrush(COLORREF color) {
  if (fails_now(win32_stub::kCreateSolidBrush)) return nullptr;
  GdiTable& table = GdiTable::instance();
  const std::lock_guard guard(table.lock());
  return static_cast<HBRUSH>(table.add_object({Brush{color}}));
}

// The same handle comes back on every call; an index with no stock object answers null.
HGDIOBJ GetStockObject(int index) {
  GdiTable& table = GdiTable::instance();
  const std::lock_guard guard(table.lock());
  return table.stock(index);
}

// Only brushes can be selected. A palette or an unknown handle answers null and leaves the DC
// unchanged. The first previous brush is WHITE_BRUSH, set by add_dc.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  GdiTable& table = GdiTable::instance();
  const std::lock_guard guard(table.lock());
  DeviceContext* context = table.find_dc(dc);
  const Object* found = table.find_object(object);
  if (!context || !found || !std::holds_alternative<Brush>(found->kind)) return nullptr;
  const HGDIOBJ previous = context->brush;
  context->brush = static_cast<HBRUSH>(object);
  return previous;
}

// Stock objects answer TRUE but are never removed. An object selected into any live DC, as brush
// or palette, is refused with FALSE.
BOOL DeleteObject(HGDIOBJ object) {
  GdiTable& table = GdiTable::instance();
  const std::lock_guard guard(table.lock());
  const Object* found = table.find_object(object);
  if (!found) return FALSE;
  if (found->stock) return TRUE;
  if (table.selected_anywhere(object)) return FALSE;
  table.remove_object(object);
  return TRUE;
}

// Anything that is not a Brush is a Palette. DCs and objects draw handles from one counter, so a
// handle matches at most one of the two lookups.
DWORD GetObjectType(HGDIOBJ object) {
  GdiTable& table = GdiTable::instance();
  const std::lock_guard guard(table.lock());
  if (const Object* found = table.find_object(object)) {
    return std::holds_alternative<Brush>(found->kind) ? OBJ_BRUSH : OBJ_PAL;
  }
  if (const DeviceContext* dc = table.find_dc(static_cast<HDC>(object))) return dc->memory ? OBJ_MEMDC : OBJ_DC;
  return 0;
}

// Only the brush and palette are tracked; any other type answers null.
HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
  GdiTable& table = GdiTable::instance();
  const std::lock_guard guard(table.lock());
  const DeviceContext* context = table.find_dc(dc);
  if (!context) return nullptr;
  if (type == OBJ_BRUSH) return context->brush;
  if (type == OBJ_PAL) return context->palette;
  return nullptr;
}

// The version must be 0x300 and there must be 1 to 1024 entries. These are checked before the
// injected failure, so bad input always gives ERROR_INVALID_PARAMETER.
HPALETTE CreatePalette(const LOGPALETTE* palette) {
  if (!palette || palette->palVersion != 0x300 || palette->palNumEntries == 0 ||
      palette->palNumEntries > kMaxPaletteEntries) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (fails_now(win32_stub::kCreatePalette)) return nullptr;
  Palette copy;
  // The entries are copied, so the caller's LOGPALETTE is not kept.
  copy.entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
  GdiTable& table = GdiTable::instance();
  const std::lock_guard guard(table.lock());
  return static_cast<HPALETTE>(table.add_object({std::move(copy)}));
}

// Clearing realized makes shown() match palette-relative colours against the default palette until
// RealizePalette. The first previous palette is DEFAULT_PALETTE.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground) {
  GdiTable& table = GdiTable::instance();
  const std::lock_guard guard(table.lock());
  DeviceContext* context = table.find_dc(dc);
  if (!context || !palette_of(table, palette)) return nullptr;
  const HPALETTE previous = context->palette;
  context->palette = palette;
  context->realized = false;
  table.record({.kind = win32_stub::GdiOperation::Kind::select_palette,
                .dc = dc,
                .palette = palette,
                .forceBackground = forceBackground != FALSE});
  return previous;
}

UINT RealizePalette(HDC dc) {
  GdiTable& table = GdiTable::instance();
  const std::lock_guard guard(table.lock());
  DeviceContext* context = table.find_dc(dc);
  if (!context) return GDI_ERROR;
  // DeleteObject refuses an object selected in any DC, so the palette selected here is always
  // found.
  const bool stock = table.find_object(context->palette)->stock;
  // Entries are counted only on a palette_256 display for a non-stock palette, and capped at 256.
  // A 300-entry palette gives 256; DEFAULT_PALETTE gives 0.
  const UINT entries = table.display == win32_stub::Display::palette_256 && !stock
                           ? static_cast<UINT>(std::min<size_t>(table.palette_entries(*context).size(), 256))
                           : 0;
  // The DC is marked realized even when 0 entries are answered.
  context->realized = true;
  table.record({.kind = win32_stub::GdiOperation::Kind::realize_palette,
                .dc = dc,
                .palette = context->palette,
                .entries = entries});
  return entries;
}

// A null buffer answers the entry count. For example, 20 entries with start 15 and count 10 copy
// 5.
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, LPPALETTEENTRY entries) {
  GdiTable& table = GdiTable::instance();
  const std::lock_guard guard(table.lock());
  const Palette* found = palette_of(table, palette);
  if (!found) return 0;
  const size_t size = found->entries.size();
  if (!entries) return static_cast<UINT>(size);
  if (start >= size) return 0;
  const UINT copied = static_cast<UINT>(std::min<size_t>(count, size - start));
  std::copy_n(found->entries.begin() + start, copied, entries);
  return copied;
}

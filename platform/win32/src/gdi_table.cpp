// The table of device contexts and drawing objects and the bounded record of drawing calls.
#include "gdi_table.h"

namespace win32_gdi {

namespace {

// Drawing calls kept; later ones are only counted.
constexpr size_t kOperationsKept = 4096;

}  // namespace

// The table is made on the first call and lives on the heap for the rest of the process.
GdiTable& GdiTable::instance() {
  // Never destroyed: modules unloaded at exit may still delete their objects.
  static GdiTable& table = *new GdiTable;
  return table;
}

// Builds the stock objects first, each flagged stock, and maps each stock index to its handle in
// stock_.
GdiTable::GdiTable() {
  const struct {
    int index;
    Object object;
  } stock[] = {
      {WHITE_BRUSH, {Brush{RGB(255, 255, 255)}, true}}, {LTGRAY_BRUSH, {Brush{RGB(192, 192, 192)}, true}},
      {GRAY_BRUSH, {Brush{RGB(128, 128, 128)}, true}},  {DKGRAY_BRUSH, {Brush{RGB(64, 64, 64)}, true}},
      {BLACK_BRUSH, {Brush{RGB(0, 0, 0)}, true}},       {NULL_BRUSH, {Brush{0, true}, true}},
      {DEFAULT_PALETTE, {Palette{{std::begin(kStaticColors), std::end(kStaticColors)}}, true}},
  };
  for (const auto& [index, object] : stock) stock_[index] = add_object(object);
  // The stock count is remembered so that live_objects reports only objects made by callers.
  stockCount_ = static_cast<long>(stock_.size());
}

DeviceContext* GdiTable::find_dc(HDC dc) {
  const auto found = dcs_.find(reinterpret_cast<uintptr_t>(dc));
  return found == dcs_.end() ? nullptr : &found->second;
}

Object* GdiTable::find_object(HGDIOBJ object) {
  const auto found = objects_.find(reinterpret_cast<uintptr_t>(object));
  return found == objects_.end() ? nullptr : &found->second;
}

// DCs and objects share one counter that steps by 4 from 0x20000, so the first handle is 0x20004
// and no handle is ever given out twice.
HDC GdiTable::add_dc(DeviceContext dc) {
  next_ += 4;
  // Every new DC starts with WHITE_BRUSH and DEFAULT_PALETTE, which are what SelectObject and
  // SelectPalette first answer.
  dc.brush = static_cast<HBRUSH>(stock(WHITE_BRUSH));
  dc.palette = static_cast<HPALETTE>(stock(DEFAULT_PALETTE));
  dcs_.emplace(next_, dc);
  return reinterpret_cast<HDC>(next_);
}

void GdiTable::remove_dc(HDC dc) { dcs_.erase(reinterpret_cast<uintptr_t>(dc)); }

HGDIOBJ GdiTable::add_object(Object object) {
  next_ += 4;
  objects_.emplace(next_, std::move(object));
  return reinterpret_cast<HGDIOBJ>(next_);
}

void GdiTable::remove_object(HGDIOBJ object) { objects_.erase(reinterpret_cast<uintptr_t>(object)); }

HGDIOBJ GdiTable::stock(int index) const {
  const auto found = stock_.find(index);
  return found == stock_.end() ? nullptr : found->second;
}

// Scans every live DC, checking both its brush and its palette.
bool GdiTable::selected_anywhere(HGDIOBJ object) const {
  for (const auto& [handle, dc] : dcs_) {
    if (dc.brush == object || dc.palette == object) return true;
  }
  return false;
}

// Once 4096 calls are kept, later ones are only counted in dropped_, so the record holds the first
// calls, not the latest.
void GdiTable::record(win32_stub::GdiOperation operation) {
  if (operations_.size() >= kOperationsKept) {
    ++dropped_;
    return;
  }
  operations_.push_back(std::move(operation));
}

// Live DCs and objects are left untouched.
void GdiTable::forget() {
  operations_.clear();
  dropped_ = 0;
  display = win32_stub::Display::true_color;
}

// An unknown palette handle falls back to DEFAULT_PALETTE, which the constructor always adds.
const std::vector<PALETTEENTRY>& GdiTable::palette_entries(const DeviceContext& dc) {
  const Object* object = find_object(dc.palette);
  if (object == nullptr) object = find_object(stock(DEFAULT_PALETTE));
  return std::get<Palette>(object->kind).entries;
}

}  // namespace win32_gdi

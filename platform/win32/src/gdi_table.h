// The table of device contexts and drawing objects, the display they draw on and the bounded record
// of what was drawn.
#pragma once

#include <windows.h>
#include <win32_stub/gdi.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <variant>
#include <vector>

namespace win32_gdi {

struct Brush {
  COLORREF color = 0;
  bool hollow = false;  // NULL_BRUSH: draws nothing
};

struct Palette {
  std::vector<PALETTEENTRY> entries;
};

struct Object {
  std::variant<Brush, Palette> kind;
  bool stock = false;
};

struct DeviceContext {
  HWND window = nullptr;  // the window of a DC from GetDC (null: the screen's)
  bool memory = false;    // from CreateCompatibleDC
  HBRUSH brush = nullptr;
  HPALETTE palette = nullptr;
  bool realized = false;  // the selected palette was realised since it was selected
  COLORREF text = RGB(0, 0, 0);
  COLORREF background = RGB(255, 255, 255);
};

// Handles are numbers never given out twice, so a stale handle finds nothing. Records are reached
// under the table's lock only; nothing is called out of it.
class GdiTable {
 public:
  static GdiTable& instance();

  std::mutex& lock() { return lock_; }

  DeviceContext* find_dc(HDC dc);
  Object* find_object(HGDIOBJ object);
  HDC add_dc(DeviceContext dc);
  void remove_dc(HDC dc);
  HGDIOBJ add_object(Object object);
  void remove_object(HGDIOBJ object);
  HGDIOBJ stock(int index) const;  // null for an index without a stock object
  bool selected_anywhere(HGDIOBJ object) const;
  long live_dcs() const { return static_cast<long>(dcs_.size()); }
  long live_objects() const { return static_cast<long>(objects_.size()) - stockCount_; }

  win32_stub::Display display = win32_stub::Display::true_color;

  // Appends one drawing call to the bounded record.
  void record(win32_stub::GdiOperation operation);
  const std::vector<win32_stub::GdiOperation>& operations() const { return operations_; }
  unsigned long dropped() const { return dropped_; }
  // Forgets what was drawn and restores the display; live objects stay.
  void forget();

  // The entries of the palette selected in `dc` (DEFAULT_PALETTE's for an unknown one).
  const std::vector<PALETTEENTRY>& palette_entries(const DeviceContext& dc);
  // `color` as the display shows it in `dc` (see win32_stub::GdiOperation).
  COLORREF shown(const DeviceContext& dc, COLORREF color);

 private:
  GdiTable();

  std::mutex lock_;
  std::map<uintptr_t, DeviceContext> dcs_;
  std::map<uintptr_t, Object> objects_;
  std::map<int, HGDIOBJ> stock_;
  long stockCount_ = 0;
  uintptr_t next_ = 0x20000;
  std::vector<win32_stub::GdiOperation> operations_;
  unsigned long dropped_ = 0;
};

// The 20 static colours of the system palette: entries 0-9 and 246-255, in that order.
extern const PALETTEENTRY kStaticColors[20];

// Sets the last error to the injected code (or ERROR_NOT_ENOUGH_MEMORY for 0) when `operation` is
// to fail now.
bool fails_now(const char* operation);

}  // namespace win32_gdi

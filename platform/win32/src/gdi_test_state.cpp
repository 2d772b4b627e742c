// The test state of device contexts and drawing objects (win32_stub/gdi.h) and its reset.
#include <win32_stub/gdi.h>

#include "gdi_table.h"

namespace win32_stub {

namespace {

// Takes the table's lock, then clears the drawing record and restores the display.
void forget() {
  win32_gdi::GdiTable& table = win32_gdi::GdiTable::instance();
  const std::lock_guard guard(table.lock());
  table.forget();
}

// The comma expression registers forget during static initialisation, so every test_state reset
// also clears this state. The bool exists only to make the call run.
[[maybe_unused]] const bool registered = (test_state::on_reset(&forget), true);

}  // namespace

// Affects later shown() and GetDeviceCaps answers; colours already recorded keep the values worked
// out when they were drawn.
void set_display(Display display) {
  win32_gdi::GdiTable& table = win32_gdi::GdiTable::instance();
  const std::lock_guard guard(table.lock());
  table.display = display;
}

Display display() {
  win32_gdi::GdiTable& table = win32_gdi::GdiTable::instance();
  const std::lock_guard guard(table.lock());
  return table.display;
}

// Answers a copy, so the caller can read it while drawing goes on.
std::vector<GdiOperation> gdi_operations() {
  win32_gdi::GdiTable& table = win32_gdi::GdiTable::instance();
  const std::lock_guard guard(table.lock());
  return table.operations();
}

// Keeps recorded order. Handles are never reused, so only the operations of this one DC match.
std::vector<GdiOperation> gdi_operations(HDC dc) {
  win32_gdi::GdiTable& table = win32_gdi::GdiTable::instance();
  const std::lock_guard guard(table.lock());
  std::vector<GdiOperation> found;
  for (const GdiOperation& operation : table.operations()) {
    if (operation.dc == dc) found.push_back(operation);
  }
  return found;
}

// Counts the calls that were past the 4096 kept.
unsigned long gdi_operations_dropped() {
  win32_gdi::GdiTable& table = win32_gdi::GdiTable::instance();
  const std::lock_guard guard(table.lock());
  return table.dropped();
}

long live_device_contexts() {
  win32_gdi::GdiTable& table = win32_gdi::GdiTable::instance();
  const std::lock_guard guard(table.lock());
  return table.live_dcs();
}

// Stock objects are left out of this count.
long live_gdi_objects() {
  win32_gdi::GdiTable& table = win32_gdi::GdiTable::instance();
  const std::lock_guard guard(table.lock());
  return table.live_objects();
}

}  // namespace win32_stub

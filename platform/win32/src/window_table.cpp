// The window table.
#include "window_table.h"

namespace win32_windows {

WindowTable& WindowTable::instance() {
  // Never destroyed: modules unloaded at exit may still destroy their windows.
  static WindowTable& table = *new WindowTable;
  return table;
}

Window* WindowTable::find(HWND handle) {
  const auto found = windows_.find(reinterpret_cast<uintptr_t>(handle));
  return found == windows_.end() ? nullptr : found->second.get();
}

HWND WindowTable::add(Window window) {
  // Handles rise by 4 from 0x10000, so the first is 0x10004 and none is reused; the map's key
  // order is therefore creation order.
  next_ += 4;
  window.handle = reinterpret_cast<HWND>(next_);
  windows_.emplace(next_, std::make_unique<Window>(std::move(window)));
  return reinterpret_cast<HWND>(next_);
}

void WindowTable::remove(HWND handle) {
  windows_.erase(reinterpret_cast<uintptr_t>(handle));
  // Removing the active window leaves none active.
  if (active_ == handle) active_ = nullptr;
}

std::vector<HWND> WindowTable::children(HWND parent) const {
  std::vector<HWND> found;
  for (const auto& [value, window] : windows_) {
    // A null parent lists every window.
    if (!parent || window->parent == parent) found.push_back(window->handle);
  }
  return found;
}

}  // namespace win32_windows

// DestroyWindow: owned windows first, then the window and its children.
#include <mutex>
#include <vector>

#include "window_table.h"

namespace {

using win32_windows::Window;
using win32_windows::WindowTable;

// The live top-level windows that `owner` owns (owned), or its child windows (not owned).
std::vector<HWND> related(HWND owner, bool owned) {
  WindowTable& table = WindowTable::instance();
  const std::lock_guard guard(table.lock());
  std::vector<HWND> found;
  for (const HWND handle : table.children(owner)) {
    if (((table.find(handle)->style & WS_CHILD) == 0) == owned) found.push_back(handle);
  }
  return found;
}

// Marks the window as going; false when it is gone or already going.
bool begin_destroying(HWND handle) {
  WindowTable& table = WindowTable::instance();
  const std::lock_guard guard(table.lock());
  Window* window = table.find(handle);
  if (!window || window->destroying) return false;
  window->destroying = true;
  return true;
}

void destroy_tree(HWND handle) {
  for (const HWND owned : related(handle, true)) DestroyWindow(owned);
  if (!begin_destroying(handle)) return;
  SendMessageW(handle, WM_DESTROY, 0, 0);
  for (const HWND child : related(handle, false)) destroy_tree(child);
  SendMessageW(handle, WM_NCDESTROY, 0, 0);
  WindowTable& table = WindowTable::instance();
  const std::lock_guard guard(table.lock());
  table.remove(handle);
}

}  // namespace

extern "C" BOOL DestroyWindow(HWND handle) {
  {
    WindowTable& table = WindowTable::instance();
    const std::lock_guard guard(table.lock());
    const Window* window = table.find(handle);
    if (!window) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    // A window already going (DestroyWindow from its own WM_DESTROY) goes once.
    if (window->destroying) return TRUE;
  }
  destroy_tree(handle);
  return TRUE;
}

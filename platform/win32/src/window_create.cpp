// CreateWindowExW and the window making that dialogs share.
#include "window_create.h"

#include <win32_stub/state.h>

#include <mutex>

#include "window_classes.h"

namespace win32_windows {

HWND create_window(const WindowSpec& spec) {
  // The class is found before the table lock is taken; an unknown class fails without touching the
  // table.
  const WindowClass* windowClass = find_window_class(spec.className);
  if (!windowClass) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  WindowTable& table = WindowTable::instance();
  const std::lock_guard guard(table.lock());
  // A null parent is allowed for top-level windows; a non-null one must still be live.
  if (spec.parent && !table.find(spec.parent)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  const bool child = (spec.style & WS_CHILD) != 0;
  if (child && !spec.parent) {
    SetLastError(ERROR_TLW_WITH_WSCHILD);
    return nullptr;
  }
  Window window;
  window.windowClass = windowClass;
  window.text = spec.text ? spec.text : L"";
  window.style = spec.style & ~WS_VISIBLE;
  // A top-level window's id is always 0, whatever its spec says.
  window.id = child ? spec.id : 0;
  window.parent = spec.parent;
  window.instance = spec.instance;
  window.x = spec.x;
  window.y = spec.y;
  window.width = spec.width;
  window.height = spec.height;
  window.enabled = (spec.style & WS_DISABLED) == 0;
  window.dialogProc = spec.dialogProc;
  window.state = windowClass->initialState;
  const HWND handle = table.add(std::move(window));
  // The lock is still held, so find answers the record just added.
  if (spec.style & WS_VISIBLE) show_window(table, *table.find(handle));
  return handle;
}

void show_window(WindowTable& table, Window& window) {
  window.style |= WS_VISIBLE;
  window.visible = true;
  // Only a top-level window becomes active; showing a child leaves the active window as it is.
  if ((window.style & WS_CHILD) == 0) table.set_active(window.handle);
}

}  // namespace win32_windows

extern "C" HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                                int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  // Atom class names give an empty subject to the failure injection.
  const std::wstring subject = className && !IS_INTRESOURCE(className) ? className : L"";
  if (const std::optional<long> code = test_state::injected_failure(win32_stub::kCreateWindowExW, subject)) {
    // An injected code of 0 reports ERROR_NOT_ENOUGH_MEMORY.
    SetLastError(*code ? static_cast<DWORD>(*code) : ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // A top-level window given a menu handle fails; for a child the same argument is its id.
  if ((style & WS_CHILD) == 0 && menu) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return nullptr;
  }
  win32_windows::WindowSpec spec;
  spec.className = className;
  spec.text = windowName;
  spec.style = style;
  spec.x = x;
  spec.y = y;
  spec.width = width;
  spec.height = height;
  spec.parent = parent;
  // The menu argument carries the child's id, cut to int; dialogProc stays null for windows made
  // here.
  spec.id = static_cast<int>(reinterpret_cast<intptr_t>(menu));
  spec.instance = instance;
  return win32_windows::create_window(spec);
}

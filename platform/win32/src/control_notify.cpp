// Notifications from controls to their parents.
#include "control_notify.h"

namespace win32_windows {

namespace {

// The control's parent and id; a null parent when the control is gone.
std::pair<HWND, int> parent_and_id(HWND control) {
  WindowTable& table = WindowTable::instance();
  const std::lock_guard guard(table.lock());
  const Window* window = table.find(control);
  if (!window) return {nullptr, 0};
  return {window->parent, window->id};
}

}  // namespace

void notify_command(HWND control, WORD code) {
  const auto [parent, id] = parent_and_id(control);
  if (parent) SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
}

LRESULT notify_parent(HWND control, NMHDR& header) {
  const auto [parent, id] = parent_and_id(control);
  if (!parent) return 0;
  header.hwndFrom = control;
  header.idFrom = static_cast<UINT_PTR>(id);
  return SendMessageW(parent, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&header));
}

}  // namespace win32_windows

// Buttons: push buttons, check boxes and radio buttons, checked before they notify.
#include <algorithm>
#include <vector>

#include "control_notify.h"
#include "window_classes.h"

namespace win32_windows {

namespace {

DWORD button_type(const Window& window) { return window.style & BS_TYPEMASK; }

bool checkable(const Window& window) {
  const DWORD type = button_type(window);
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// The siblings of `window` in its group: from the nearest one at or before it with WS_GROUP up to
// the next one with WS_GROUP, in creation order. Called under the table lock.
std::vector<Window*> group_of(WindowTable& table, Window& window) {
  if ((window.style & WS_CHILD) == 0) return {&window};  // a top-level button is a group of its own
  std::vector<Window*> siblings;
  for (const HWND handle : table.children(window.parent)) {
    Window* sibling = table.find(handle);
    if (sibling->style & WS_CHILD) siblings.push_back(sibling);
  }
  const auto self = std::find(siblings.begin(), siblings.end(), &window);
  auto first = self;
  while (first != siblings.begin() && ((*first)->style & WS_GROUP) == 0) --first;
  auto last = self + 1;
  while (last != siblings.end() && ((*last)->style & WS_GROUP) == 0) ++last;
  return {first, last};
}

// What a click changes before the parent hears of it; false when the button takes no click.
bool take_click(HWND handle) {
  WindowTable& table = WindowTable::instance();
  const std::lock_guard guard(table.lock());
  Window* window = table.find(handle);
  auto* button = window ? std::get_if<ButtonState>(&window->state) : nullptr;
  if (!button || !window->enabled) return false;
  switch (button_type(*window)) {
    case BS_GROUPBOX:
      return false;
    case BS_AUTOCHECKBOX:
      button->check = button->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
      break;
    case BS_AUTORADIOBUTTON:
      for (Window* member : group_of(table, *window)) {
        auto* other = std::get_if<ButtonState>(&member->state);
        if (other && button_type(*member) == BS_AUTORADIOBUTTON) other->check = BST_UNCHECKED;
      }
      button->check = BST_CHECKED;
      break;
    default:
      break;
  }
  return true;
}

}  // namespace

std::optional<LRESULT> button_procedure(HWND handle, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case BM_GETCHECK:
      return with_control<ButtonState>(handle, [](Window& window, ButtonState& button) {
        return static_cast<LRESULT>(checkable(window) ? button.check : BST_UNCHECKED);
      });
    case BM_SETCHECK:
      with_control<ButtonState>(handle, [wParam](Window& window, ButtonState& button) {
        if (checkable(window)) button.check = wParam == BST_UNCHECKED ? BST_UNCHECKED : BST_CHECKED;
        return 0;
      });
      return 0;
    case BM_CLICK:
      if (take_click(handle)) notify_command(handle, BN_CLICKED);
      return 0;
    default:
      return std::nullopt;
  }
}

}  // namespace win32_windows

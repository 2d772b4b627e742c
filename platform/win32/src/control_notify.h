// What the controls share: reaching their own state under the table lock, and telling the parent.
#pragma once

#include <windows.h>

#include <mutex>
#include <optional>

#include "window_table.h"

namespace win32_windows {

// Runs `change` on the class state `State` of the live window `handle` under the table lock and
// answers what it answers; nullopt when the window is gone or keeps another state.
template <typename State, typename Change>
auto with_control(HWND handle, Change change) -> std::optional<decltype(change(std::declval<Window&>(), std::declval<State&>()))> {
  WindowTable& table = WindowTable::instance();
  const std::lock_guard guard(table.lock());
  Window* window = table.find(handle);
  State* state = window ? std::get_if<State>(&window->state) : nullptr;
  if (!state) return std::nullopt;
  return change(*window, *state);
}

// Sends WM_COMMAND with the control's id and `code` to its parent, as a control notifies.
void notify_command(HWND control, WORD code);

// Sends WM_NOTIFY with `header` (its sender fields filled here) to the control's parent; answers
// what the parent answered.
LRESULT notify_parent(HWND control, NMHDR& header);

}  // namespace win32_windows

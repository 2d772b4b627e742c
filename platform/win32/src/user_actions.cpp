// What a user does to controls, sent as the same messages; each action ends with the painting
// that the message loop would do before the next input.
#include <commctrl.h>
#include <win32_stub/state.h>

#include "control_notify.h"
#include "edit_field.h"
#include "window_classes.h"

namespace win32_stub {

namespace {

using namespace win32_windows;

// The top-level window that holds `handle` (itself for a top-level window); null when gone.
HWND top_level(HWND handle) {
  // The table lock is held for the whole walk, so the chain of parents cannot change part way
  // through.
  WindowTable& table = WindowTable::instance();
  const std::lock_guard guard(table.lock());
  const Window* window = table.find(handle);
  while (window && (window->style & WS_CHILD) && window->parent) window = table.find(window->parent);
  return window ? window->handle : nullptr;
}

// Whether `handle` is a live, enabled window of class `State` that a user can reach.
template <typename State>
bool reachable(HWND handle) {
  // A handle that is not a live control of class `State` counts as unreachable.
  return with_control<State>(handle, [](Window& window, State&) { return window.enabled && window.visible; }).value_or(false);
}

// Runs the action, then paints what it left waiting under the same top-level window.
template <typename Action>
bool act(HWND control, Action action) {
  // The top-level window is found before the action runs, since afterwards the control may no
  // longer be found.
  const HWND top = top_level(control);
  const bool done = action();
  // Painting happens whether or not the action succeeded.
  if (top) paint_pending(top);
  return done;
}

// Sends the slider's scroll notification with `code` and the position to its parent.
void scroll(HWND slider, WORD code) {
  HWND parent = nullptr;
  UINT message = WM_HSCROLL;
  int position = 0;
  // The values are copied out inside the callback, so the message below is sent only after
  // with_control has returned.
  with_control<TrackbarState>(slider, [&](Window& window, TrackbarState& bar) {
    parent = window.parent;
    message = (window.style & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    position = bar.position;
    return 0;
  });
  // wParam carries the code in its low half and the position in its high half, and lParam is the
  // slider's handle. With no parent, nothing is sent.
  if (parent) SendMessageW(parent, message, MAKEWPARAM(code, position), reinterpret_cast<LPARAM>(slider));
}

}  // namespace

bool click(HWND button) {
  const bool takes = with_control<ButtonState>(button, [](Window& window, ButtonState&) {
                       // A hidden or disabled button, a group box, or a handle that is not a
                       // button never takes a click, and nothing is sent to it.
                       return window.enabled && window.visible && (window.style & BS_TYPEMASK) != BS_GROUPBOX;
                     }).value_or(false);
  if (!takes) return false;
  return act(button, [button] {
    SendMessageW(button, BM_CLICK, 0, 0);
    return true;
  });
}

bool set_check(HWND button, bool checked) {
  const int wanted = checked ? BST_CHECKED : BST_UNCHECKED;
  // A click is made only when the state differs. The state is then read again, so a button whose
  // click does not reach the wanted state returns false.
  if (SendMessageW(button, BM_GETCHECK, 0, 0) != wanted && !click(button)) return false;
  return SendMessageW(button, BM_GETCHECK, 0, 0) == wanted;
}

bool select_combo_item(HWND combo, int index) {
  // The index must lie within the current item count, so -1 is refused.
  if (!reachable<ComboBoxState>(combo) || index < 0 || index >= SendMessageW(combo, CB_GETCOUNT, 0, 0)) return false;
  return act(combo, [combo, index] {
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // The selection message by itself does not notify the parent, so CBN_SELCHANGE is sent
    // explicitly, as it is after a user's choice.
    notify_command(combo, CBN_SELCHANGE);
    return true;
  });
}

bool close_up_combo(HWND combo) {
  if (!reachable<ComboBoxState>(combo)) return false;
  return act(combo, [combo] {
    // The list is shown and then hidden, leaving it closed, as a user closing it up does.
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    return true;
  });
}

size_t type_text(HWND edit, const std::wstring& text) {
  // Reachability is checked once, before the first character.
  if (!reachable<EditState>(edit)) return 0;
  size_t taken = 0;
  for (const wchar_t character : text) {
    // Each character is its own action, followed by its own painting. The result counts only the
    // characters that type_character accepted.
    if (act(edit, [edit, character] { return type_character(edit, character); })) ++taken;
  }
  return taken;
}

bool drag_slider(HWND slider, int position) {
  if (!reachable<TrackbarState>(slider)) return false;
  return act(slider, [slider, position] {
    // The slider clamps the position, and the notification that follows carries the clamped value.
    SendMessageW(slider, TBM_SETPOS, TRUE, position);
    scroll(slider, TB_THUMBTRACK);
    return true;
  });
}

bool release_slider(HWND slider) {
  if (!reachable<TrackbarState>(slider)) return false;
  return act(slider, [slider] {
    // Releasing the slider sends the final position, then the end of tracking, then
    // NM_RELEASEDCAPTURE, in that order.
    scroll(slider, TB_THUMBPOSITION);
    scroll(slider, TB_ENDTRACK);
    NMHDR released{};
    released.code = NM_RELEASEDCAPTURE;
    notify_parent(slider, released);
    return true;
  });
}

bool draw_combo_item(HWND combo, int item, UINT state, HDC dc) {
  DRAWITEMSTRUCT draw{};
  HWND parent = nullptr;
  const bool drawable = with_control<ComboBoxState>(combo, [&](Window& window, ComboBoxState& box) {
                          // Only owner-drawn fixed combo boxes are drawn. An item of -1 stands for
                          // the selection field.
                          if ((window.style & CBS_OWNERDRAWFIXED) == 0) return false;
                          if (item < -1 || item >= static_cast<int>(box.items.size())) return false;
                          parent = window.parent;
                          draw.CtlType = ODT_COMBOBOX;
                          draw.CtlID = static_cast<UINT>(window.id);
                          draw.itemID = static_cast<UINT>(item);
                          draw.itemAction = ODA_DRAWENTIRE;
                          // The disabled state is added from the window even when the caller left
                          // it out.
                          draw.itemState = state | (window.enabled ? 0 : ODS_DISABLED);
                          draw.hwndItem = combo;
                          draw.hDC = dc;
                          const bool field = item < 0 || (state & ODS_COMBOBOXEDIT);
                          // The field sits at top 0 with fieldHeight. A list item sits at item *
                          // itemHeight, so with itemHeight 16, item 3 spans 48 to 64.
                          const LONG top = field ? 0 : item * box.itemHeight;
                          draw.rcItem = {0, top, window.width, top + (field ? box.fieldHeight : box.itemHeight)};
                          // The field carries no item data.
                          draw.itemData = item < 0 ? 0 : static_cast<ULONG_PTR>(box.items[static_cast<size_t>(item)].data);
                          return true;
                        }).value_or(false);
  // Without a parent nothing is sent, and the call returns false.
  if (!drawable || !parent) return false;
  SendMessageW(parent, WM_DRAWITEM, static_cast<WPARAM>(draw.CtlID), reinterpret_cast<LPARAM>(&draw));
  return true;
}

}  // namespace win32_stub

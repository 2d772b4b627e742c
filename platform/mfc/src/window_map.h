// The library's private bookkeeping of windows: which object belongs to which window, the object
// waiting for the dialog being made, the message being handled, and the window whose control
// notifications data exchange holds back.
#pragma once

#include <afxwin.h>

#include <string>

namespace mfc_windows {

// The window of `window`; null for no object or one without a window. The library's callers pass
// objects that may be null (a dialog without a parent), which GetSafeHwnd must not be called on.
inline HWND safe_hwnd(const CWnd* window) { return window != nullptr ? window->m_hWnd : nullptr; }

// The permanent object of `window`, null when it has none.
CWnd* permanent(HWND window);
// Ties `object` to `window`; false when either is taken already.
bool attach(HWND window, CWnd* object);
// Forgets the permanent object of `window`.
void detach(HWND window);
// A temporary object for `window`, made on first use and kept until the window is gone.
CWnd* temporary(HWND window);
// Detaches permanent objects whose window is gone and deletes temporary ones whose window is gone.
void forget_dead_windows();

// The object that takes the next window to ask for one (the dialog being made), null when none;
// set_pending answers the one it replaces.
CWnd* set_pending(CWnd* object);
CWnd* take_pending();

// The message an object is handling now (for CWnd::Default).
struct Current_Message {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
// Makes `message` current for the life of the object, then restores the previous one.
class Handling {
 public:
  explicit Handling(const Current_Message& message);
  ~Handling();
  Handling(const Handling&) = delete;
  Handling& operator=(const Handling&) = delete;

 private:
  const Current_Message* m_previous;
  Current_Message m_message;
};
// The message being handled; null outside any.
const Current_Message* current_message();

// The window whose control notifications are ignored while its data exchange runs; null when none.
HWND notify_lockout();
HWND set_notify_lockout(HWND window);

// The dialog procedure of every dialog the library makes: hands each message to the dialog's
// object, in the module state the object was made in.
INT_PTR CALLBACK dialog_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Prints `what` on standard error and aborts: a fault of the program or the test, as the
// library's assertions report it in a debug build.
[[noreturn]] void fail_assertion(const std::string& what);

}  // namespace mfc_windows

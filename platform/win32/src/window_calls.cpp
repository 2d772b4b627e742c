// The small window calls: control lookup, texts, enabling, parent, active window, painting.
#include <mutex>

#include "window_table.h"

namespace {

using win32_windows::Window;
using win32_windows::WindowTable;

// Runs `read` on the live window `handle` under the table lock; `missing` with
// ERROR_INVALID_WINDOW_HANDLE when there is none.
template <typename Result, typename Read>
Result with_window(HWND handle, Result missing, Read read) {
  // The lock stays held while `read` runs, so `read` only changes the record; callers that send
  // messages do so after this returns.
  WindowTable& table = WindowTable::instance();
  const std::lock_guard guard(table.lock());
  Window* window = table.find(handle);
  if (!window) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return missing;
  }
  return read(*window);
}

// Asked through WM_GETTEXTLENGTH rather than read from the record, so whatever handles the message
// for this window answers.
int text_length(HWND window) { return static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)); }

int read_text(HWND window, LPWSTR text, int size) {
  // A null buffer or a size of zero or less answers 0 and sends nothing.
  if (!text || size <= 0) return 0;
  // Emptied first, so the buffer holds a terminated string even when the message copies nothing.
  text[0] = L'\0';
  return static_cast<int>(SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(text)));
}

}  // namespace

extern "C" {

BOOL IsWindow(HWND handle) {
  WindowTable& table = WindowTable::instance();
  const std::lock_guard guard(table.lock());
  return table.find(handle) != nullptr;
}

HWND GetDlgItem(HWND dialog, int id) {
  WindowTable& table = WindowTable::instance();
  const std::lock_guard guard(table.lock());
  if (!table.find(dialog)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // children() also lists top-level windows that `dialog` owns, so only WS_CHILD records count as
  // items; with duplicate ids the first made wins.
  for (const HWND child : table.children(dialog)) {
    const Window* window = table.find(child);
    if ((window->style & WS_CHILD) && window->id == id) return child;
  }
  SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
  return nullptr;
}

BOOL SetWindowTextW(HWND window, LPCWSTR text) {
  // Checked here so that an unknown handle sets ERROR_INVALID_WINDOW_HANDLE; the result is whether
  // WM_SETTEXT answered nonzero.
  if (!IsWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0;
}

int GetWindowTextW(HWND window, LPWSTR text, int size) { return read_text(window, text, size); }

int GetWindowTextLengthW(HWND window) { return text_length(window); }

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
  const HWND item = GetDlgItem(dialog, id);
  return item ? SetWindowTextW(item, text) : FALSE;
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int size) {
  // Cleared before the lookup, so an unknown dialog or id still leaves an empty string in the
  // caller's buffer.
  if (text && size > 0) text[0] = L'\0';
  const HWND item = GetDlgItem(dialog, id);
  return item ? static_cast<UINT>(read_text(item, text, size)) : 0;
}

BOOL EnableWindow(HWND handle, BOOL enable) {
  bool wasDisabled = false;
  bool changed = false;
  if (!with_window(handle, false, [&](Window& window) {
        wasDisabled = !window.enabled;
        // `changed` is true only when the state flips: enabling an enabled window sends no
        // WM_ENABLE.
        changed = window.enabled != (enable != FALSE);
        window.enabled = enable != FALSE;
        if (window.enabled) {
          window.style &= ~WS_DISABLED;
        } else {
          window.style |= WS_DISABLED;
        }
        return true;
      })) {
    return FALSE;
  }
  // Sent after with_window has released the lock, as the table requires for calls out.
  if (changed) SendMessageW(handle, WM_ENABLE, static_cast<WPARAM>(enable != FALSE), 0);
  // Answers the previous state, not success: disabling an enabled window gives FALSE, disabling it
  // again gives TRUE.
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND handle) {
  return with_window(handle, FALSE, [](const Window& window) { return window.enabled ? TRUE : FALSE; });
}

HWND GetParent(HWND handle) {
  return with_window(handle, HWND{nullptr}, [](const Window& window) { return window.parent; });
}

HWND GetActiveWindow(void) {
  WindowTable& table = WindowTable::instance();
  const std::lock_guard guard(table.lock());
  // Null when no top-level window has been shown or the active one was removed.
  return table.active();
}

BOOL UpdateWindow(HWND handle) {
  return with_window(handle, FALSE, [](Window& window) {
    // Only counts the calls, for tests to read; nothing is drawn.
    ++window.updates;
    return TRUE;
  });
}

}  // extern "C"

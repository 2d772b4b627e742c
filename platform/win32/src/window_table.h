// The window table: one record per live window, found by handle, and the active window.
#pragma once

#include <windows.h>
#include <win32_stub/state.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "control_states.h"

namespace win32_windows {

// What a picture control shows.
struct StaticPicture {
  UINT imageId = 0;
};

// State that a window's class keeps besides the common fields; the monostate for classes that keep
// none.
using ClassState = std::variant<std::monostate, StaticPicture, win32_stub::ProgressBarState, ButtonState,
                                ComboBoxState, EditState, TrackbarState>;

struct WindowClass;

struct Window {
  HWND handle = nullptr;
  const WindowClass* windowClass = nullptr;
  std::wstring text;
  DWORD style = 0;
  int id = 0;
  HWND parent = nullptr;  // a child's parent or a top-level window's owner
  HINSTANCE instance = nullptr;
  int x = 0, y = 0, width = 0, height = 0;
  bool enabled = true;
  bool visible = false;
  bool destroying = false;
  DLGPROC dialogProc = nullptr;  // dialogs only
  ClassState state;
  unsigned long updates = 0;
};

// Handles are numbers that are never given out twice, so that a stale handle finds no window
// rather than another one. Records are reached only through the table and under its lock; calls
// out to dialog procedures are made without the lock, and look their window up again afterwards.
class WindowTable {
 public:
  static WindowTable& instance();

  std::recursive_mutex& lock() { return lock_; }

  // The live window `handle` names; null for any other value.
  Window* find(HWND handle);
  // Takes `window` into the table under a new handle and answers it.
  HWND add(Window window);
  void remove(HWND handle);
  // Live windows whose parent (or owner) is `parent`, in the order they were made; all windows
  // for a null parent.
  std::vector<HWND> children(HWND parent) const;

  HWND active() const { return active_; }
  void set_active(HWND handle) { active_ = handle; }

 private:
  WindowTable() = default;

  std::recursive_mutex lock_;
  std::map<uintptr_t, std::unique_ptr<Window>> windows_;  // by handle value, so in creation order
  uintptr_t next_ = 0x10000;
  HWND active_ = nullptr;
};

}  // namespace win32_windows

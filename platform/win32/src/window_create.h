// Making windows: what CreateWindowExW and the dialogs share.
#pragma once

#include <windows.h>

#include "window_table.h"

namespace win32_windows {

struct WindowSpec {
  const wchar_t* className = nullptr;
  const wchar_t* text = nullptr;
  DWORD style = 0;
  int x = 0, y = 0, width = 0, height = 0;
  HWND parent = nullptr;  // a child's parent or a top-level window's owner
  int id = 0;             // children only
  HINSTANCE instance = nullptr;
  DLGPROC dialogProc = nullptr;
};

// Adds the window that `spec` describes, visible when its style says so; null with the last
// error set when the class is unknown or a child has no live parent.
HWND create_window(const WindowSpec& spec);

// Shows `window`; a top-level window becomes the active window. Called under the table lock.
void show_window(WindowTable& table, Window& window);

}  // namespace win32_windows

// The window classes that the stand-in knows, and the handling every window gets.
#pragma once

#include <windows.h>

#include <optional>

#include "window_table.h"

namespace win32_windows {

// A class's own handling of a message; nullopt leaves it to the default handling. Called without
// the table lock.
using ClassProcedure = std::optional<LRESULT> (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

struct WindowClass {
  const wchar_t* name;
  ClassProcedure procedure;  // null: the class handles nothing itself
  ClassState initialState;
};

// The class named `name`, compared without regard to case; null for a null or unknown name.
const WindowClass* find_window_class(const wchar_t* name);

// What every window does with a message that its dialog procedure and class left: texts
// (WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH); anything else answers 0.
LRESULT default_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Progress bars (commctrl.h).
std::optional<LRESULT> progress_bar_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Buttons, combo boxes and edit fields (windows.h), sliders (commctrl.h).
std::optional<LRESULT> button_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
std::optional<LRESULT> combo_box_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
std::optional<LRESULT> edit_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
std::optional<LRESULT> trackbar_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace win32_windows

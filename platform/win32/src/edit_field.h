// Typing into an edit field, as the test-side user actions do it.
#pragma once

#include <windows.h>

namespace win32_windows {

// Types one character at the caret, replacing the selection; L'\b' erases the selection or the
// character before the caret. A character beyond the typing limit is refused with EN_MAXTEXT.
// False when nothing changed (a disabled field, no field, a refused character).
bool type_character(HWND edit, wchar_t character);

}  // namespace win32_windows

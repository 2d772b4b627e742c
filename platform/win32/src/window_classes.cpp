// The known window classes and the default handling of texts.
#include "window_classes.h"

#include <commctrl.h>

#include <algorithm>
#include <cwctype>
#include <string_view>

namespace win32_windows {

namespace {

// Searched in this order; each new window gets a copy of its class's initialState. The dialog and
// Static classes have no procedure, so their windows get only the default handling.
const WindowClass kClasses[] = {
    {WC_DIALOGW, nullptr, std::monostate{}},
    {L"Static", nullptr, StaticPicture{}},
    {PROGRESS_CLASSW, &progress_bar_procedure, win32_stub::ProgressBarState{0, 100, 0, 10, 0}},
    {L"Button", &button_procedure, ButtonState{}},
    {L"ComboBox", &combo_box_procedure, ComboBoxState{}},
    {L"Edit", &edit_procedure, EditState{}},
    {TRACKBAR_CLASSW, &trackbar_procedure, TrackbarState{}},
};

bool same_name(std::wstring_view a, std::wstring_view b) {
  // Lengths first, then each character through towlower, so "BUTTON" finds "Button".
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
           return std::towlower(static_cast<wint_t>(x)) == std::towlower(static_cast<wint_t>(y));
         });
}

}  // namespace

const WindowClass* find_window_class(const wchar_t* name) {
  // Names given as atoms (IS_INTRESOURCE) are never found, like null names.
  if (!name || IS_INTRESOURCE(name)) return nullptr;
  for (const WindowClass& windowClass : kClasses) {
    if (same_name(windowClass.name, name)) return &windowClass;
  }
  return nullptr;
}

LRESULT default_procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowTable& table = WindowTable::instance();
  const std::lock_guard guard(table.lock());
  Window* window = table.find(handle);
  // A handle removed before the message arrives answers 0.
  if (!window) return 0;
  switch (message) {
    case WM_SETTEXT: {
      const auto* text = reinterpret_cast<const wchar_t*>(lParam);
      // A null text stores the empty string.
      window->text = text ? text : L"";
      return TRUE;
    }
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<wchar_t*>(lParam);
      // A size of zero leaves no room even for the terminator.
      if (!buffer || wParam == 0) return 0;
      // At most wParam - 1 characters: "Hello" into a size of 4 copies "Hel", terminates it and
      // answers 3.
      const size_t copied = std::min(window->text.size(), static_cast<size_t>(wParam) - 1);
      window->text.copy(buffer, copied);
      buffer[copied] = L'\0';
      return static_cast<LRESULT>(copied);
    }
    case WM_GETTEXTLENGTH:
      // The length excludes the terminator.
      return static_cast<LRESULT>(window->text.size());
    default:
      return 0;
  }
}

}  // namespace win32_windows

// Message boxes: recorded and printed on standard error, never shown, never waited for.
#include <cstdio>
#include <cwchar>

#include "stub_state.h"
#include "utf.h"

extern "C" int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  win32_stub::MessageBoxRecord box{owner, text ? text : L"", caption ? caption : L"Error", type, 0};
  const std::string shownCaption = win32_text::wide_to_utf8(box.caption, '?').value_or("");
  const std::string shownText = win32_text::wide_to_utf8(box.text, '?').value_or("");
  // A stream takes wide or narrow writes, whichever came first, and drops the other kind: a program
  // that writes standard error wide gets the box as wide text.
  if (std::fwide(stderr, 0) > 0) {
    std::fwprintf(stderr, L"%ls: %ls\n", box.caption.c_str(), box.text.c_str());
  } else {
    std::fprintf(stderr, "%s: %s\n", shownCaption.c_str(), shownText.c_str());
  }
  return win32_stub::detail::record_message_box(std::move(box));
}

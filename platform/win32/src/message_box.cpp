// Message boxes: recorded and printed on standard error, never shown, never waited for.
#include <cstdio>

#include "stub_state.h"
#include "utf.h"

extern "C" int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  win32_stub::MessageBoxRecord box{owner, text ? text : L"", caption ? caption : L"Error", type, 0};
  const std::string shownCaption = win32_text::wide_to_utf8(box.caption, '?').value_or("");
  const std::string shownText = win32_text::wide_to_utf8(box.text, '?').value_or("");
  std::fprintf(stderr, "%s: %s\n", shownCaption.c_str(), shownText.c_str());
  return win32_stub::detail::record_message_box(std::move(box));
}

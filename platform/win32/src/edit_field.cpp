// Edit fields: the text with its selection and typing limit; every change notifies at once.
#include <algorithm>

#include "control_notify.h"
#include "edit_field.h"
#include "window_classes.h"

namespace win32_windows {

namespace {

constexpr size_t kLargestLimit = 0x7FFFFFFE;

void clamp_selection(const Window& window, EditState& edit) {
  edit.selectionEnd = std::min(edit.selectionEnd, window.text.size());
  edit.selectionStart = std::min(edit.selectionStart, edit.selectionEnd);
}

// Called only after with_control has returned, so the table lock is released before the parent's
// handler runs; EN_UPDATE always comes before EN_CHANGE.
void notify_change(HWND handle) {
  notify_command(handle, EN_UPDATE);
  notify_command(handle, EN_CHANGE);
}

std::optional<LRESULT> answer_message(Window& window, EditState& edit, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case EM_LIMITTEXT:
      // Zero asks for the largest limit; any other request is capped at kLargestLimit.
      edit.limit = wParam == 0 ? kLargestLimit : std::min(static_cast<size_t>(wParam), kLargestLimit);
      return 0;
    case EM_GETLIMITTEXT:
      return static_cast<LRESULT>(edit.limit);
    case EM_GETSEL: {
      if (auto* start = reinterpret_cast<DWORD*>(wParam)) *start = static_cast<DWORD>(edit.selectionStart);
      if (auto* end = reinterpret_cast<DWORD*>(lParam)) *end = static_cast<DWORD>(edit.selectionEnd);
      // The pointers get the exact offsets, while each half of the answer stops at 0xFFFF: a
      // selection of 70000..70005 answers 0xFFFF in both halves.
      const DWORD both = static_cast<DWORD>(MAKELONG(std::min<size_t>(edit.selectionStart, 0xFFFF),
                                                     std::min<size_t>(edit.selectionEnd, 0xFFFF)));
      return static_cast<LRESULT>(both);
    }
    case EM_SETSEL: {
      const size_t size = window.text.size();
      // A negative offset means the end of the text, and larger ones stop there; the pair is then
      // ordered, so wParam 3 with lParam 1 selects 1..3.
      const auto at = [size](LPARAM value) { return value < 0 ? size : std::min(static_cast<size_t>(value), size); };
      const size_t start = at(static_cast<LPARAM>(wParam)), end = at(lParam);
      edit.selectionStart = std::min(start, end);
      edit.selectionEnd = std::max(start, end);
      return 0;
    }
    case EM_SCROLLCARET:
      return TRUE;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<LRESULT> edit_procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETTEXT) {
    const bool set = with_control<EditState>(handle, [lParam](Window& window, EditState& edit) {
                       const auto* text = reinterpret_cast<const wchar_t*>(lParam);
                       window.text = text ? text : L"";
                       edit.selectionStart = edit.selectionEnd = 0;
                       return true;
                     }).has_value();
    if (!set) return std::nullopt;
    notify_change(handle);
    return TRUE;
  }
  // The outer optional is empty when the window is gone or is not an edit field, and the inner one
  // when the message is not answered here; both cases become nullopt.
  const std::optional<std::optional<LRESULT>> answer = with_control<EditState>(
      handle, [&](Window& window, EditState& edit) { return answer_message(window, edit, message, wParam, lParam); });
  return answer ? *answer : std::nullopt;
}

bool type_character(HWND handle, wchar_t character) {
  enum class Typed { Refused, Changed, Full };
  const std::optional<Typed> typed = with_control<EditState>(handle, [character](Window& window, EditState& edit) {
    if (!window.enabled) return Typed::Refused;
    clamp_selection(window, edit);
    std::wstring& text = window.text;
    // Backspace with no selection first widens the selection one character to the left, so "abc"
    // with the caret at 2 loses 'b' and leaves the caret at 1.
    if (character == L'\b') {
      if (edit.selectionStart == edit.selectionEnd) {
        if (edit.selectionStart == 0) return Typed::Refused;
        --edit.selectionStart;
      }
      text.erase(edit.selectionStart, edit.selectionEnd - edit.selectionStart);
    } else {
      // kept counts the characters that survive the replacement, so a full field still takes a
      // character that replaces a selection: limit 3, text "abc" and selection 1..2 give kept 2,
      // which is allowed.
      const size_t kept = text.size() - (edit.selectionEnd - edit.selectionStart);
      if (kept >= edit.limit) return Typed::Full;
      text.replace(edit.selectionStart, edit.selectionEnd - edit.selectionStart, 1, character);
      ++edit.selectionStart;
    }
    edit.selectionEnd = edit.selectionStart;
    return Typed::Changed;
  });
  if (!typed || *typed == Typed::Refused) return false;
  if (*typed == Typed::Full) {
    notify_command(handle, EN_MAXTEXT);
    return false;
  }
  notify_change(handle);
  return true;
}

}  // namespace win32_windows

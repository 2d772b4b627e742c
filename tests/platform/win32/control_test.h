// The fixture of the control tests: a dialog made from a template with every control class, whose
// procedure records each notification together with the sender's state at that moment.
#pragma once

#include <commctrl.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "window_test.h"

namespace control_test {

enum : int {
  kPush = 10, kAutoCheck = 11, kManualCheck = 12, kGroupBox = 13,
  kRadioA = 20, kRadioB = 21, kRadioC = 22, kLabel = 30, kOtherRadio = 31,
  kList = 40, kDrawnWithStrings = 41, kDrawnWithoutStrings = 42,
  kEdit = 50, kSlider = 60, kVerticalSlider = 61,
};

inline constexpr UINT kTemplateId = 210;

inline const window_test::Dialog kControls{
    WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME, 0, 0, 300, 300, u"Controls",
    {{u"Button", u"Go", 0, kPush, window_test::kChild | BS_PUSHBUTTON | WS_TABSTOP, 1, 1, 40, 14},
     {u"Button", u"Auto", 0, kAutoCheck, window_test::kChild | BS_AUTOCHECKBOX | WS_TABSTOP, 1, 20, 40, 10},
     {u"Button", u"Manual", 0, kManualCheck, window_test::kChild | BS_CHECKBOX, 1, 30, 40, 10},
     {u"Button", u"Group", 0, kGroupBox, window_test::kChild | BS_GROUPBOX | WS_GROUP, 1, 40, 100, 40},
     {u"Button", u"A", 0, kRadioA, window_test::kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 2, 45, 30, 10},
     {u"Button", u"B", 0, kRadioB, window_test::kChild | BS_AUTORADIOBUTTON, 2, 55, 30, 10},
     {u"Button", u"C", 0, kRadioC, window_test::kChild | BS_AUTORADIOBUTTON, 2, 65, 30, 10},
     {u"Static", u"Label", 0, kLabel, window_test::kChild | WS_GROUP, 2, 80, 30, 8},
     {u"Button", u"Other", 0, kOtherRadio, window_test::kChild | BS_AUTORADIOBUTTON | WS_GROUP, 2, 90, 30, 10},
     {u"ComboBox", u"", 0, kList, window_test::kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 2, 100, 80, 70},
     {u"ComboBox", u"", 0, kDrawnWithStrings,
      window_test::kChild | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL, 2, 120, 80, 70},
     {u"ComboBox", u"", 0, kDrawnWithoutStrings, window_test::kChild | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, 2, 140, 80, 70},
     {u"Edit", u"", 0, kEdit, window_test::kChild | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 2, 160, 20, 12},
     {u"msctls_trackbar32", u"", 0, kSlider, window_test::kChild | TBS_AUTOTICKS | WS_TABSTOP, 2, 180, 95, 23},
     {u"msctls_trackbar32", u"", 0, kVerticalSlider, window_test::kChild | TBS_VERT, 120, 180, 20, 95}}};

// One message that reached the dialog from a control, with the sender's state as the dialog saw it
// then: the check state, the combo's selection, the slider's position, or 0.
struct Event {
  UINT message;
  int id;
  UINT code;  // the notification code; for WM_HSCROLL/WM_VSCROLL the scroll code
  LRESULT state;
  std::wstring text;  // the sender's window text then (WM_GETTEXT)
  int scrollPosition = 0;  // WM_HSCROLL/WM_VSCROLL: the position in wParam
  DRAWITEMSTRUCT draw{};   // WM_DRAWITEM only
};

inline std::vector<Event>& events() {
  static std::vector<Event> recorded;
  return recorded;
}

// Called with each event after it is recorded; tests answer notifications through it.
inline std::function<void(const Event&)>& on_event() {
  static std::function<void(const Event&)> handler;
  return handler;
}

inline LRESULT state_of(HWND control) {
  const std::optional<win32_stub::WindowInfo> info = win32_stub::window_info(control);
  if (!info) return 0;
  if (info->className == L"Button") return SendMessageW(control, BM_GETCHECK, 0, 0);
  if (info->className == L"ComboBox") return SendMessageW(control, CB_GETCURSEL, 0, 0);
  if (info->className == L"msctls_trackbar32") return SendMessageW(control, TBM_GETPOS, 0, 0);
  return 0;
}

inline INT_PTR CALLBACK record(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  Event event{message, 0, 0, 0, L""};
  HWND sender = nullptr;
  switch (message) {
    case WM_COMMAND:
      event.id = LOWORD(wParam);
      event.code = HIWORD(wParam);
      sender = reinterpret_cast<HWND>(lParam);
      break;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      event.id = static_cast<int>(header->idFrom);
      event.code = header->code;
      sender = header->hwndFrom;
      break;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      event.code = LOWORD(wParam);
      event.scrollPosition = static_cast<int16_t>(HIWORD(wParam));
      sender = reinterpret_cast<HWND>(lParam);
      event.id = win32_stub::window_info(sender)->id;
      break;
    case WM_DRAWITEM:
      event.draw = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      event.id = static_cast<int>(wParam);
      sender = event.draw.hwndItem;
      break;
    default:
      return 0;
  }
  event.state = state_of(sender);
  event.text.resize(static_cast<size_t>(GetWindowTextLengthW(sender)) + 1);
  event.text.resize(static_cast<size_t>(GetWindowTextW(sender, event.text.data(), static_cast<int>(event.text.size()))));
  events().push_back(event);
  if (on_event()) on_event()(events().back());
  return 0;
}

}  // namespace control_test

class ControlTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    register_section(section_builder::section(
        {{RT_DIALOG, control_test::kTemplateId, window_test::dialog_payload(control_test::kControls)}}));
    control_test::events().clear();
    control_test::on_event() = nullptr;
    dialog_ = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(control_test::kTemplateId), nullptr,
                                 control_test::record, 0);
    ASSERT_NE(dialog_, nullptr);
    // The shown dialog is painted before the first input, as a message loop would.
    firstPaint_ = win32_stub::paint_pending(dialog_);
    control_test::events().clear();
  }
  void TearDown() override {
    control_test::on_event() = nullptr;
    WindowTest::TearDown();
  }

  HWND item(int id) const { return GetDlgItem(dialog_, id); }
  std::vector<control_test::Event>& events() { return control_test::events(); }

  HWND dialog_ = nullptr;
  int firstPaint_ = 0;  // what that first painting painted
};

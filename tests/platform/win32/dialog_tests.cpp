// Dialogs made from the dialog templates of a module's resources.
#include <win32_stub/state.h>
#include <windows.h>

#include <string>
#include <vector>

#include "window_test.h"

namespace {

using window_test::kStatusLikeId;

// Holds what dialog_procedure saw at WM_INITDIALOG. SetUp clears it, so each test counts its own
// calls from zero.
struct Initialisation {
  int calls = 0;
  // The wParam of WM_INITDIALOG: the handle of the control that gets the first focus.
  WPARAM focus = 0;
  LPARAM param = 0;
  // Set when controls 1041 and 1042 already exist as children by the time WM_INITDIALOG arrives.
  bool controlsMade = false;
  // The template has WS_VISIBLE, so a false value here shows that the dialog is made visible only
  // after initialisation.
  bool visible = false;
};
// These are globals because the procedure is a plain callback. Tests set the two flags before the
// call that should see them, and SetUp resets all three.
Initialisation init;
bool destroyOnInit = false;
bool handleSetText = false;

// Returning 1 for WM_INITDIALOG, and for WM_SETTEXT while handleSetText is set, claims the
// message. Returning 0 leaves it to the default dialog handling.
INT_PTR CALLBACK dialog_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    ++init.calls;
    init.focus = wParam;
    init.param = lParam;
    init.controlsMade = GetDlgItem(window, 1041) != nullptr && GetDlgItem(window, 1042) != nullptr;
    init.visible = win32_stub::window_info(window)->visible;
    // Destroying the dialog inside WM_INITDIALOG makes CreateDialogParamW return nullptr, which
    // ADialogDestroyedWhileItInitialisesIsNotAnswered checks.
    if (destroyOnInit) DestroyWindow(window);
    return 1;
  }
  if (message == WM_SETTEXT && handleSetText) return 1;
  return 0;
}

class Dialogs : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Without this reset, the counts and flags of the previous test would carry over into this
    // one.
    init = {};
    destroyOnInit = false;
    handleSetText = false;
  }

  static HWND create(UINT id, HWND owner = nullptr, LPARAM param = 0) {
    return CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), owner, dialog_procedure, param);
  }
};

TEST_F(Dialogs, TheDialogAndItsControlsComeFromTheTemplate) {
  // A visible popup that serves as owner. The dialog must report it as its parent.
  const HWND owner = CreateWindowExW(0, WC_DIALOGW, L"host", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                                     nullptr, nullptr);
  const HWND dialog = create(kStatusLikeId, owner);
  ASSERT_NE(dialog, nullptr);
  const win32_stub::WindowInfo info = *win32_stub::window_info(dialog);
  // #32770 is the system class name of dialog windows.
  EXPECT_EQ(info.className, L"#32770");
  EXPECT_EQ(info.text, L"Print Spool Status");
  EXPECT_EQ(info.style, WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME);
  EXPECT_EQ(info.parent, owner);
  EXPECT_EQ(info.instance, GetModuleHandleW(nullptr));
  EXPECT_EQ(info.width, 574);
  EXPECT_EQ(info.height, 182);
  EXPECT_TRUE(info.visible);
  // Creating a visible dialog also makes it the active window.
  EXPECT_EQ(GetActiveWindow(), dialog);

  struct Expected {
    std::wstring text;
    int id;
    DWORD style;
    int x, y, width, height;
    UINT imageId;
  };
  // The four static controls in template order. child_windows must return them in this same order
  // for the index-by-index comparison to hold.
  const Expected expected[] = {
      {L"Number of Copies", 1041, WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE | WS_GROUP, 20, 12, 120, 16, 0},
      {L"", -1, WS_CHILD | WS_VISIBLE | SS_BITMAP, 436, 26, 110, 124, window_test::kBitmapId},
      {L"", -1, WS_CHILD | WS_VISIBLE | SS_BITMAP, 12, 140, 128, 32, 0},  // its bitmap is missing
      {L"Current Page", 1042, WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP, 20, 72, 86, 16, 0},
  };
  const std::vector<win32_stub::WindowInfo> controls = win32_stub::child_windows(dialog);
  // The size check is an ASSERT, so the loop below cannot index past the end of expected.
  ASSERT_EQ(controls.size(), std::size(expected));
  for (size_t i = 0; i < controls.size(); ++i) {
    // Each failure message then carries the index of the control that differed.
    SCOPED_TRACE(i);
    EXPECT_EQ(controls[i].className, L"Static");
    EXPECT_EQ(controls[i].text, expected[i].text);
    EXPECT_EQ(controls[i].id, expected[i].id);
    EXPECT_EQ(controls[i].style, expected[i].style);
    EXPECT_EQ(controls[i].x, expected[i].x);
    EXPECT_EQ(controls[i].y, expected[i].y);
    EXPECT_EQ(controls[i].width, expected[i].width);
    EXPECT_EQ(controls[i].height, expected[i].height);
    EXPECT_EQ(controls[i].imageId, expected[i].imageId);
    EXPECT_TRUE(controls[i].visible);
  }
}

TEST_F(Dialogs, InitialisationFollowsTheControlsAndPrecedesShowing) {
  // The creation parameter must arrive unchanged as lParam of WM_INITDIALOG.
  const HWND dialog = create(kStatusLikeId, nullptr, 0x5150);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(init.calls, 1);
  EXPECT_TRUE(init.controlsMade);
  EXPECT_FALSE(init.visible);
  EXPECT_EQ(init.focus, reinterpret_cast<WPARAM>(GetDlgItem(dialog, 1042)));  // the first with a tab stop
  EXPECT_EQ(init.param, 0x5150);
}

TEST_F(Dialogs, TheDialogProcedureComesBeforeTheDefaultHandling) {
  const HWND dialog = create(kStatusLikeId);
  // With the flag set, the procedure returns 1 for WM_SETTEXT. SendMessageW passes that 1 back,
  // and the caption stays as the template gave it.
  handleSetText = true;
  EXPECT_EQ(SendMessageW(dialog, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"kept out")), 1);
  EXPECT_EQ(win32_stub::window_info(dialog)->text, L"Print Spool Status");
  handleSetText = false;
  // With the flag cleared, the procedure returns 0, so the default handling stores the new text.
  EXPECT_TRUE(SetWindowTextW(dialog, L"taken"));
  EXPECT_EQ(win32_stub::window_info(dialog)->text, L"taken");
}

TEST_F(Dialogs, ADialogThatCannotBeMadeLeavesNoWindow) {
  const struct {
    const char* what;
    HINSTANCE instance;
    const wchar_t* name;
    DWORD error;
  } cases[] = {
      {"missing template", GetModuleHandleW(nullptr), MAKEINTRESOURCEW(199), ERROR_RESOURCE_NAME_NOT_FOUND},
      {"template named by text", GetModuleHandleW(nullptr), L"STATUS", ERROR_RESOURCE_NAME_NOT_FOUND},
      {"no template name", GetModuleHandleW(nullptr), nullptr, ERROR_RESOURCE_NAME_NOT_FOUND},
      {"no module", reinterpret_cast<HINSTANCE>(0x4321), MAKEINTRESOURCEW(kStatusLikeId), ERROR_MOD_NOT_FOUND},
      {"control of an unknown class", GetModuleHandleW(nullptr), MAKEINTRESOURCEW(window_test::kUnknownClassId),
       ERROR_CANNOT_FIND_WND_CLASS},
  };
  for (const auto& c : cases) {
    // The error is cleared before each case, so a code left by an earlier case cannot satisfy the
    // check.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(CreateDialogParamW(c.instance, c.name, nullptr, dialog_procedure, 0), nullptr) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
    // Not even the dialog window itself may survive a failed creation.
    EXPECT_TRUE(win32_stub::windows().empty()) << c.what;
  }
  // No case gets far enough to send WM_INITDIALOG.
  EXPECT_EQ(init.calls, 0);
}

TEST_F(Dialogs, ADialogDestroyedWhileItInitialisesIsNotAnswered) {
  destroyOnInit = true;
  // The procedure ran once, yet the creation reports nullptr because the window no longer exists.
  EXPECT_EQ(create(kStatusLikeId), nullptr);
  EXPECT_EQ(init.calls, 1);
  EXPECT_TRUE(win32_stub::windows().empty());
  // Destroying the dialog must also leave no active window behind.
  EXPECT_EQ(GetActiveWindow(), nullptr);
}

TEST_F(Dialogs, AnInjectedFailureRefusesTheNamedTemplate) {
  // The injected failure names a single template. Creating the status-like template must fail with
  // ERROR_NOT_ENOUGH_MEMORY and send no WM_INITDIALOG.
  const test_state::Failure failure(win32_stub::kCreateDialogParamW, test_state::from_then_on(1, 0, L"200"));
  EXPECT_EQ(create(kStatusLikeId), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  EXPECT_EQ(init.calls, 0);
  EXPECT_TRUE(win32_stub::windows().empty());
  // A different template, made with a fresh popup as its owner, still succeeds while the failure
  // is in force. This shows the failure covers only the named template.
  EXPECT_NE(create(window_test::kChildDialogId, CreateWindowExW(0, WC_DIALOGW, L"", WS_POPUP, 0, 0, 1, 1, nullptr,
                                                                  nullptr, nullptr, nullptr)),
            nullptr);
}

// A template cut anywhere, or followed by a stray byte, is refused without a read past its bytes.
TEST_F(Dialogs, ABrokenTemplateIsRefused) {
  const section_builder::Bytes whole = window_test::dialog_payload(window_test::kStatusLike);
  std::vector<section_builder::Bytes> broken;
  // Every prefix of the whole payload, from 0 bytes up to one byte short. A 100-byte template
  // would give 100 payloads here, plus the two added below.
  for (size_t size = 0; size < whole.size(); ++size) broken.emplace_back(whole.begin(), whole.begin() + size);
  broken.push_back(whole);
  // The whole template followed by one stray zero byte must also be refused.
  broken.back().push_back(0);
  section_builder::Bytes hugeCount = window_test::dialog_payload({WS_POPUP, 0, 0, 1, 1, u"", {}});
  // A template with no controls whose final four bytes are overwritten with 0x7FFFFFFF. Its
  // declared content can then never fit inside its bytes.
  section_builder::set_u32(hugeCount, hugeCount.size() - 4, 0x7FFFFFFF);
  broken.push_back(hugeCount);
  for (const section_builder::Bytes& payload : broken) {
    // Each payload is registered under the same id just before the attempt to make it.
    register_section(section_builder::section({{RT_DIALOG, kStatusLikeId, payload}}));
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(create(kStatusLikeId), nullptr) << payload.size() << " bytes";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_FORMAT)) << payload.size() << " bytes";
  }
  // None of the refused payloads may leave a window behind.
  EXPECT_TRUE(win32_stub::windows().empty());
}

TEST_F(Dialogs, APictureOfABrokenBitmapShowsNothing) {
  // Makes the status-like dialog with the given bitmap resource and returns the image id of its
  // picture control. It then destroys the dialog, so the next call starts with no windows.
  const auto picture_of = [&](const section_builder::Bytes& bitmap) {
    register_section(section_builder::section({
        {RT_DIALOG, kStatusLikeId, window_test::dialog_payload(window_test::kStatusLike)},
        {RT_BITMAP, window_test::kBitmapId, bitmap},
    }));
    const HWND dialog = create(kStatusLikeId);
    // Index 1 is the SS_BITMAP static whose expected image is kBitmapId in the first test.
    const UINT shown = win32_stub::child_windows(dialog).at(1).imageId;
    DestroyWindow(dialog);
    return shown;
  };
  // An intact 4 by 3 bitmap is shown. Each damaged variant below must give image id 0 instead.
  EXPECT_EQ(picture_of(window_test::bitmap_payload(4, 3)), window_test::kBitmapId);
  section_builder::Bytes shortRows = window_test::bitmap_payload(4, 3);
  // Cutting four bytes from the end leaves the rows shorter than the header declares.
  shortRows.resize(shortRows.size() - 4);
  EXPECT_EQ(picture_of(shortRows), 0u);
  section_builder::Bytes deep = window_test::bitmap_payload(4, 3);
  // The deep, noPalette and huge variants each change one or two 32-bit header fields of the
  // intact bitmap and nothing else.
  section_builder::set_u32(deep, 8, 24);
  EXPECT_EQ(picture_of(deep), 0u);
  section_builder::Bytes noPalette = window_test::bitmap_payload(4, 3);
  section_builder::set_u32(noPalette, 12, 0);
  EXPECT_EQ(picture_of(noPalette), 0u);
  section_builder::Bytes huge = window_test::bitmap_payload(4, 3);
  section_builder::set_u32(huge, 0, 0xFFFFFFFF);
  section_builder::set_u32(huge, 4, 0xFFFFFFFF);
  EXPECT_EQ(picture_of(huge), 0u);
}

}  // namespace

// Windows: making them, their texts, control lookup, enabling, destruction and stale handles.
#include <commctrl.h>
#include <win32_stub/state.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "window_test.h"

namespace {

// Every message a window received, in order, through its dialog procedure.
std::vector<std::pair<HWND, UINT>> received;

// Records the window and message, and returns 0 so that no message counts as handled.
INT_PTR CALLBACK recording_procedure(HWND window, UINT message, WPARAM, LPARAM) {
  received.emplace_back(window, message);
  return 0;
}

// Defaults to a visible popup of the dialog class at (1, 2), 30 by 40 pixels; the owner is passed
// as the parent argument.
HWND make_top_level(const wchar_t* text, DWORD style = WS_POPUP | WS_VISIBLE, HWND owner = nullptr) {
  return CreateWindowExW(0, WC_DIALOGW, text, style, 1, 2, 30, 40, owner, nullptr, nullptr, nullptr);
}

// The control id travels in the menu argument, as CreateWindowExW takes it for child windows.
HWND make_child(HWND parent, int id, const wchar_t* className = L"Static", const wchar_t* text = L"") {
  return CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE, 3, 4, 50, 60, parent,
                         reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
}

class WindowCalls : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Messages recorded by an earlier test must not count in this one.
    received.clear();
  }
};

TEST_F(WindowCalls, AWindowKeepsWhatItWasMadeWith) {
  const HWND top = make_top_level(L"host");
  ASSERT_NE(top, nullptr);
  // The class name is given in upper case and stored in its usual spelling; because WS_VISIBLE is
  // absent and WS_DISABLED is set, the window is neither visible nor enabled.
  const HWND child = CreateWindowExW(0, L"STATIC", L"label", WS_CHILD | WS_DISABLED | WS_BORDER, 15, 25, 300, 20,
                                     top, reinterpret_cast<HMENU>(1042), nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  const std::optional<win32_stub::WindowInfo> info = win32_stub::window_info(child);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->className, L"Static");
  EXPECT_EQ(info->text, L"label");
  EXPECT_EQ(info->style, WS_CHILD | WS_DISABLED | WS_BORDER);
  EXPECT_EQ(info->id, 1042);
  EXPECT_EQ(info->parent, top);
  EXPECT_EQ(info->x, 15);
  EXPECT_EQ(info->y, 25);
  EXPECT_EQ(info->width, 300);
  EXPECT_EQ(info->height, 20);
  EXPECT_FALSE(info->enabled);
  EXPECT_FALSE(info->visible);
  EXPECT_FALSE(info->progress);
  EXPECT_EQ(GetParent(child), top);
  EXPECT_EQ(win32_stub::windows().size(), 2u);
  // Destroying the parent also destroys its child, so no window is left.
  EXPECT_TRUE(DestroyWindow(top));
  EXPECT_TRUE(win32_stub::windows().empty());
}

TEST_F(WindowCalls, WindowsThatCannotBeMadeAreRefused) {
  const HWND top = make_top_level(L"host");
  const struct {
    const char* what;
    const wchar_t* className;
    DWORD style;
    HWND parent;
    HMENU menu;
    DWORD error;
  } cases[] = {
      {"unknown class", L"ListBox", WS_CHILD, top, nullptr, ERROR_CANNOT_FIND_WND_CLASS},
      {"no class", nullptr, WS_CHILD, top, nullptr, ERROR_CANNOT_FIND_WND_CLASS},
      {"class atom", reinterpret_cast<const wchar_t*>(0xC001), WS_CHILD, top, nullptr, ERROR_CANNOT_FIND_WND_CLASS},
      {"child without parent", L"Static", WS_CHILD, nullptr, nullptr, ERROR_TLW_WITH_WSCHILD},
      {"parent that is no window", L"Static", WS_CHILD, reinterpret_cast<HWND>(0x1234), nullptr,
       ERROR_INVALID_WINDOW_HANDLE},
      {"top-level window with a menu", L"Static", WS_POPUP, nullptr, reinterpret_cast<HMENU>(7),
       ERROR_INVALID_MENU_HANDLE},
  };
  for (const auto& c : cases) {
    // Resetting the error for each case proves that each code comes from that case's call.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(CreateWindowExW(0, c.className, L"", c.style, 0, 0, 1, 1, c.parent, c.menu, nullptr, nullptr), nullptr)
        << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
  }
  // Only the host survives, so a refused call leaves no window behind.
  EXPECT_EQ(win32_stub::windows().size(), 1u);
}

TEST_F(WindowCalls, AnInjectedFailureRefusesTheNamedClassOnly) {
  const HWND top = make_top_level(L"host");
  // For as long as the Failure object lives, the first progress-bar creation fails; a Static
  // control made in between does not use up the failure, and the next progress bar succeeds.
  const test_state::Failure failure(win32_stub::kCreateWindowExW, test_state::once(1, ERROR_INVALID_PARAMETER, PROGRESS_CLASSW));
  EXPECT_NE(make_child(top, 1), nullptr);
  EXPECT_EQ(make_child(top, 2, PROGRESS_CLASSW), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_NE(make_child(top, 3, PROGRESS_CLASSW), nullptr);
}

TEST_F(WindowCalls, TextsAreSetAndReadThroughTheWindowAndItsControls) {
  const HWND top = make_top_level(L"caption");
  make_child(top, 7, L"Static", L"seven");
  // "caption" is 7 characters.
  EXPECT_EQ(GetWindowTextLengthW(top), 7);
  EXPECT_TRUE(SetDlgItemTextW(top, 7, L"Current Page"));
  wchar_t buffer[8];
  // A buffer of 8 holds 7 characters and the terminator, so "Current Page" is cut to "Current" and
  // 7 is returned.
  EXPECT_EQ(GetDlgItemTextW(top, 7, buffer, 8), 7u);
  EXPECT_EQ(std::wstring(buffer), L"Current");  // cut to the buffer, terminated
  // A buffer of one character holds only the terminator, and 0 is returned.
  EXPECT_EQ(GetWindowTextW(GetDlgItem(top, 7), buffer, 1), 0);
  EXPECT_EQ(buffer[0], L'\0');
  // A null text clears the window's text.
  EXPECT_TRUE(SetWindowTextW(top, nullptr));
  EXPECT_EQ(GetWindowTextLengthW(top), 0);
  // No such control: nothing set, and the buffer is left empty.
  buffer[0] = L'x';
  EXPECT_FALSE(SetDlgItemTextW(top, 8, L"x"));
  EXPECT_EQ(GetDlgItemTextW(top, 8, buffer, 8), 0u);
  EXPECT_EQ(buffer[0], L'\0');
  EXPECT_EQ(GetDlgItem(top, 8), nullptr);
  // The error comes from GetDlgItem with an id that no control has.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CONTROL_ID_NOT_FOUND));
}

TEST_F(WindowCalls, EnablingReportsThePreviousStateAndTellsTheWindowOnChange) {
  const HWND top = make_top_level(L"host");
  const HWND child = CreateWindowExW(0, WC_DIALOGW, L"", WS_CHILD, 0, 0, 1, 1, top, nullptr, nullptr, nullptr);
  EXPECT_TRUE(IsWindowEnabled(child));
  // EnableWindow answers whether the window was disabled before: FALSE the first time, then TRUE
  // because it is already disabled.
  EXPECT_FALSE(EnableWindow(child, FALSE));
  EXPECT_FALSE(IsWindowEnabled(child));
  EXPECT_EQ(win32_stub::window_info(child)->style & WS_DISABLED, WS_DISABLED);
  EXPECT_TRUE(EnableWindow(child, FALSE));
  EXPECT_TRUE(EnableWindow(child, TRUE));
  EXPECT_TRUE(IsWindowEnabled(child));
  EXPECT_EQ(win32_stub::window_info(child)->style & WS_DISABLED, 0u);
}

// Owned windows go first and completely; then the top window gets WM_DESTROY, its children go
// depth first, each getting WM_NCDESTROY after its own children, and the top window's WM_NCDESTROY
// comes last.
TEST_F(WindowCalls, DestructionReachesOwnedWindowsAndChildrenInOrder) {
  // The dialog procedure records the messages of each dialog.
  const auto dialog = [](UINT id, HWND parent) {
    return CreateDialogParamW(nullptr, MAKEINTRESOURCEW(id), parent, recording_procedure, 0);
  };
  const HWND top = dialog(window_test::kStatusLikeId, nullptr);
  const HWND owned = dialog(window_test::kStatusLikeId, top);
  const HWND child = dialog(window_test::kChildDialogId, top);
  const HWND grandchild = dialog(window_test::kChildDialogId, child);
  ASSERT_NE(grandchild, nullptr);
  // The label is control 1041 of template 200, which has no dialog procedure, so it adds no
  // messages but must still be gone afterwards.
  const HWND label = GetDlgItem(top, 1041);
  // Clearing here leaves only the messages sent during destruction to compare.
  received.clear();
  EXPECT_TRUE(DestroyWindow(top));
  const std::vector<std::pair<HWND, UINT>> expected = {
      {owned, WM_DESTROY},         {owned, WM_NCDESTROY},     {top, WM_DESTROY},
      {child, WM_DESTROY},         {grandchild, WM_DESTROY},  {grandchild, WM_NCDESTROY},
      {child, WM_NCDESTROY},       {top, WM_NCDESTROY}};
  EXPECT_EQ(received, expected);
  EXPECT_FALSE(IsWindow(label));
  EXPECT_TRUE(win32_stub::windows().empty());
}

TEST_F(WindowCalls, AStaleHandleReachesNoWindowEvenWhenOthersHaveBeenMadeSince) {
  const HWND gone = make_top_level(L"gone");
  ASSERT_TRUE(DestroyWindow(gone));
  const HWND bar = make_child(make_top_level(L"host"), 1, PROGRESS_CLASSW);
  // The destroyed window's handle is not handed to a new window.
  EXPECT_NE(bar, gone);
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(SendMessageW(gone, PBM_STEPIT, 0, 0), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_FALSE(DestroyWindow(gone));
  EXPECT_FALSE(IsWindow(gone));
  EXPECT_FALSE(SetWindowTextW(gone, L"x"));
  EXPECT_FALSE(UpdateWindow(gone));
  EXPECT_EQ(GetParent(gone), nullptr);
  EXPECT_EQ(SendMessageW(nullptr, WM_SETTEXT, 0, 0), 0);
  // The bar's position stays 0, so PBM_STEPIT sent to the stale handle reached no window.
  EXPECT_EQ(win32_stub::window_info(bar)->progress->position, 0);
}

// Only a visible top-level window becomes active on creation; hidden windows and children leave
// the active one as it is, and destroying the active window leaves none active rather than going
// back to the host.
TEST_F(WindowCalls, TheLastVisibleTopLevelWindowIsActiveUntilItGoes) {
  EXPECT_EQ(GetActiveWindow(), nullptr);
  const HWND host = make_top_level(L"host");
  EXPECT_EQ(GetActiveWindow(), host);
  make_top_level(L"hidden", WS_POPUP);
  make_child(host, 1);
  EXPECT_EQ(GetActiveWindow(), host);
  const HWND second = make_top_level(L"second", WS_POPUP | WS_VISIBLE, host);
  EXPECT_EQ(GetActiveWindow(), second);
  DestroyWindow(second);
  EXPECT_EQ(GetActiveWindow(), nullptr);
}

TEST_F(WindowCalls, UpdatesAreCounted) {
  const HWND host = make_top_level(L"host");
  EXPECT_TRUE(UpdateWindow(host));
  EXPECT_TRUE(UpdateWindow(host));
  // Each UpdateWindow call adds one to the window's count.
  EXPECT_EQ(win32_stub::window_info(host)->updates, 2u);
}

TEST_F(WindowCalls, AResetKeepsTheWindows) {
  const HWND host = make_top_level(L"host");
  // A reset of the test state keeps the windows and the active window.
  test_state::reset();
  EXPECT_TRUE(IsWindow(host));
  EXPECT_EQ(GetActiveWindow(), host);
}

TEST_F(WindowCalls, WindowsAreFoundByClassAndParent) {
  const HWND host = make_top_level(L"host");
  const HWND bar = make_child(host, 1, PROGRESS_CLASSW);
  make_child(host, 2);
  make_child(make_top_level(L"other"), 3, PROGRESS_CLASSW);
  // The search uses the class name that PROGRESS_CLASSW spells and finds bars under any parent, in
  // creation order.
  const std::vector<win32_stub::WindowInfo> bars = win32_stub::windows_of_class(L"MSCTLS_PROGRESS32");
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[0].handle, bar);
  // Only direct children of the host are listed, in creation order; the child of "other" is left
  // out.
  const std::vector<win32_stub::WindowInfo> children = win32_stub::child_windows(host);
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0].id, 1);
  EXPECT_EQ(children[1].id, 2);
  EXPECT_TRUE(win32_stub::windows_of_class(L"Button").empty());
  // A null parent lists nothing; it does not list the top-level windows.
  EXPECT_TRUE(win32_stub::child_windows(nullptr).empty());
}

}  // namespace

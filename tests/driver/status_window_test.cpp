// The status window: the template by where the page goes, its bars, their progress, and closing.
#include "driver/status_window.h"

#include <commctrl.h>
#include <win32_stub/state.h>

#include <string>
#include <vector>

#include "device_test.h"
#include "driver/current_driver.h"
#include "frame/mfcdll1_app.h"

namespace {

using win32_stub::ProgressBarState;
using win32_stub::WindowInfo;

// The bitmaps that a window's picture controls show, in template order.
std::vector<UINT> pictures(HWND window) {
  // Collects only children with a nonzero imageId, so labels and bars are skipped and the list
  // holds the bitmap ids in child order.
  std::vector<UINT> shown;
  for (const WindowInfo& child : win32_stub::child_windows(window)) {
    if (child.imageId != 0) shown.push_back(child.imageId);
  }
  return shown;
}

std::wstring text_of(HWND window, int id) {
  const std::optional<WindowInfo> item = win32_stub::window_info(GetDlgItem(window, id));
  return item ? item->text : L"<none>";
}

// A handle with no progress state, such as a destroyed bar, yields -1 in the first four fields and
// 0 in the last, so position and range checks fail visibly.
ProgressBarState bar_state(HWND bar) {
  const std::optional<WindowInfo> info = win32_stub::window_info(bar);
  return info && info->progress ? *info->progress : ProgressBarState{-1, -1, -1, -1, 0};
}

class Status_Window_Test : public Device_Test {
 protected:
  void SetUp() override {
    Device_Test::SetUp();
    // A non-null current_driver makes the window show the drawn-page pictures; with a null driver
    // the picture becomes 141 whatever the destination.
    current_driver = device;  // a draw hook has run on the page
  }
  void TearDown() override {
    // Closing comes before the empty check so a test's own window does not count as left behind;
    // leftovers are still destroyed so the next test starts clean.
    status_window_close();
    EXPECT_TRUE(win32_stub::windows().empty()) << "windows left behind";
    for (const WindowInfo& window : win32_stub::windows()) DestroyWindow(window.handle);
    current_driver = nullptr;
    Device_Test::TearDown();
  }

  // Steps once per rendered row, as the row loop of a page would.
  void steps(Status_Progress& progress, int rows) {
    for (int i = 0; i < rows; ++i) status_window_row_step(progress);
  }
};

// The threshold is rows times copies over 100: 1000 x 1 / 100 = 10, matching the copies bar's
// range of 100 when one exists.
TEST_F(Status_Window_Test, OneCopyToAPrinterHasOneBarUnderTheUpperLabel) {
  const Status_Progress progress = status_window_open(1000, 1, false);
  ASSERT_NE(status_window, nullptr);
  const WindowInfo window = *win32_stub::window_info(status_window);
  EXPECT_EQ(window.text, L"Print Spool Status");
  EXPECT_EQ(window.instance, GetResourceDll());
  EXPECT_TRUE(window.visible);
  EXPECT_GE(window.updates, 1u);
  EXPECT_EQ(status_instance, GetResourceDll());
  EXPECT_EQ(pictures(status_window), (std::vector<UINT>{138, 143}));
  EXPECT_EQ(text_of(status_window, 1041), L"Current Page");
  EXPECT_EQ(text_of(status_window, 1042), L"");

  const std::vector<WindowInfo> bars = win32_stub::windows_of_class(PROGRESS_CLASSW);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].handle, page_bar);
  EXPECT_EQ(bars[0].parent, status_window);
  EXPECT_EQ(bars[0].instance, GetResourceDll());
  EXPECT_EQ(bars[0].style, WS_CHILD | WS_VISIBLE | WS_BORDER);
  EXPECT_EQ(bars[0].id, 0);
  EXPECT_EQ(bars[0].text, L"");
  EXPECT_EQ(bars[0].x, 15);
  EXPECT_EQ(bars[0].y, 25);
  EXPECT_EQ(bars[0].width, 300);
  EXPECT_EQ(bars[0].height, 20);
  const ProgressBarState state = *bars[0].progress;
  EXPECT_EQ(state.low, 0);
  EXPECT_EQ(state.high, 1000);
  EXPECT_EQ(state.step, 1);
  EXPECT_EQ(state.position, 0);
  EXPECT_EQ(copies_bar, nullptr);
  EXPECT_EQ(copies_bar_range, 0);
  EXPECT_EQ(page_bar_range, 1000);
  EXPECT_FLOAT_EQ(progress.step_threshold, 10.0f);
  EXPECT_EQ(progress.row_counter, 0.0f);
}

TEST_F(Status_Window_Test, ThePictureTellsWhereThePageGoes) {
  const struct {
    const char* what;
    bool drawn;
    bool namesFile;
    std::vector<UINT> pictures;
  } cases[] = {
      {"printer", true, false, {138, 143}},
      {"file", true, true, {138, 140}},
      {"nothing drawn, to a printer", false, false, {138, 141}},
      {"nothing drawn, to a file", false, true, {138, 141}},
  };
  for (const auto& c : cases) {
    current_driver = c.drawn ? device : nullptr;
    status_window_open(10, 1, c.namesFile);
    EXPECT_EQ(pictures(status_window), c.pictures) << c.what;
    status_window_close();
  }
}

// Threshold 2000 x 4 / 100 = 80; the copies bar starts at 1 from its step at opening, stays there
// for 79 rows, reaches 2 on the 80th and 3 after 160.
TEST_F(Status_Window_Test, FourCopiesStepTheCopiesBarEveryEightyRows) {
  Status_Progress progress = status_window_open(2000, 4, false);
  EXPECT_EQ(win32_stub::window_info(status_window)->text, L"Print Spool Status (4 Copies)");
  EXPECT_EQ(text_of(status_window, 1041), L"Number of Copies");
  EXPECT_EQ(text_of(status_window, 1042), L"Current Page");
  ASSERT_NE(copies_bar, nullptr);
  const WindowInfo copies = *win32_stub::window_info(copies_bar);
  const WindowInfo page = *win32_stub::window_info(page_bar);
  EXPECT_EQ(copies.y, 25);
  EXPECT_EQ(page.y, 75);
  EXPECT_EQ(copies.x, 15);
  EXPECT_EQ(page.x, 15);
  EXPECT_EQ(copies_bar_range, 100);
  EXPECT_EQ(bar_state(copies_bar).high, 100);
  EXPECT_EQ(bar_state(copies_bar).position, 1);  // stepped once at opening
  EXPECT_EQ(bar_state(page_bar).high, 2000);
  EXPECT_FLOAT_EQ(progress.step_threshold, 80.0f);

  steps(progress, 79);
  EXPECT_EQ(bar_state(copies_bar).position, 1);
  EXPECT_EQ(bar_state(page_bar).position, 79);
  steps(progress, 1);
  EXPECT_EQ(bar_state(copies_bar).position, 2);
  steps(progress, 80);
  EXPECT_EQ(bar_state(copies_bar).position, 3);
  EXPECT_EQ(bar_state(page_bar).position, 160);
}

// Threshold 30 x 2 / 100 = 0.6 is below one row, so each row steps the copies bar once: 5 rows
// take it from 1 to 6.
TEST_F(Status_Window_Test, TwoCopiesOfAThirtyRowPageStepTheCopiesBarAtEveryRow) {
  Status_Progress progress = status_window_open(30, 2, false);
  EXPECT_FLOAT_EQ(progress.step_threshold, 0.6f);
  steps(progress, 5);
  EXPECT_EQ(bar_state(copies_bar).position, 6);
  EXPECT_EQ(bar_state(page_bar).position, 5);
}

// page_bar_range keeps the full 70000, while the bar's own upper bound is 70000 - 65536 = 4464.
TEST_F(Status_Window_Test, APageTallerThan65535RowsGetsItsHeightModulo65536AsRange) {
  status_window_open(70000, 1, false);
  EXPECT_EQ(page_bar_range, 70000);
  EXPECT_EQ(bar_state(page_bar).high, 4464);
}

// 2050 rows at threshold 80 give 25 steps, and with the step at opening the bar is at 26; the
// reset also zeroes row_counter, so the 50 rows counted past the last step are dropped and a full
// 80 new rows are needed before the next step.
TEST_F(Status_Window_Test, AReplayedCopyRestartsThePageBarAndTheCounter) {
  Status_Progress progress = status_window_open(2000, 4, false);
  steps(progress, 2050);  // the first copy and 50 rows more
  const int copiesBefore = bar_state(copies_bar).position;
  EXPECT_EQ(copiesBefore, 1 + 25);
  status_window_reset_page_bar(progress, 2001);
  const ProgressBarState page = bar_state(page_bar);
  EXPECT_EQ(page.low, 0);
  EXPECT_EQ(page.high, 2001);
  EXPECT_EQ(page.position, 0);
  EXPECT_EQ(page.step, 1);
  EXPECT_EQ(progress.row_counter, 0.0f);
  steps(progress, 79);
  EXPECT_EQ(bar_state(copies_bar).position, copiesBefore);
  steps(progress, 1);
  EXPECT_EQ(bar_state(copies_bar).position, copiesBefore + 1);
  EXPECT_EQ(bar_state(page_bar).position, 80);
}

// The host is a visible popup made before opening, so it is the active window that becomes the
// status window's parent; closing leaves it alive.
TEST_F(Status_Window_Test, TheWindowIsOwnedByTheActiveWindow) {
  const HWND host = CreateWindowExW(0, WC_DIALOGW, L"Trelcad", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
                                    nullptr, nullptr);
  status_window_open(10, 1, false);
  EXPECT_EQ(GetParent(status_window), host);
  status_window_close();
  EXPECT_TRUE(IsWindow(host));
  DestroyWindow(host);
}

// Closing destroys the window and both bars and nulls all three globals, so a second close finds
// nothing to destroy.
TEST_F(Status_Window_Test, ClosingDestroysTheWindowAndItsBarsAndIsHarmlessTwice) {
  status_window_open(100, 3, false);
  const HWND window = status_window, page = page_bar, copies = copies_bar;
  EXPECT_EQ(win32_stub::child_windows(window).size(), 6u);  // two labels, two pictures, two bars
  status_window_close();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(IsWindow(page));
  EXPECT_FALSE(IsWindow(copies));
  EXPECT_EQ(status_window, nullptr);
  EXPECT_EQ(page_bar, nullptr);
  EXPECT_EQ(copies_bar, nullptr);
  status_window_close();
  EXPECT_TRUE(win32_stub::windows().empty());
}

// Handles of an earlier window must not reach a window that took their place.
TEST_F(Status_Window_Test, AWindowThatCannotBeMadeLeavesNoHandlesAndStepsNothing) {
  // Preloading the globals with another window's handles shows that a failed open clears them
  // rather than keeping handles that now name someone else's window.
  const HWND other = CreateWindowExW(0, WC_DIALOGW, L"other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  const HWND otherBar = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD, 0, 0, 10, 10, other, nullptr, nullptr, nullptr);
  SendMessageW(otherBar, PBM_SETSTEP, 1, 0);
  status_window = other;
  page_bar = otherBar;
  copies_bar = otherBar;

  // Makes dialog creation fail once, so status_window_open gets no window.
  const test_state::Failure failure(win32_stub::kCreateDialogParamW, test_state::once(1, 0, L"112"));
  Status_Progress progress = status_window_open(30, 2, false);
  EXPECT_EQ(status_window, nullptr);
  EXPECT_EQ(page_bar, nullptr);
  EXPECT_EQ(copies_bar, nullptr);
  steps(progress, 10);
  // With the globals null, row steps, a page bar reset and closing must all leave the other bar
  // alone: its position, step count and range of 100 stay as made.
  status_window_reset_page_bar(progress, 12);
  status_window_close();
  EXPECT_TRUE(IsWindow(other));
  EXPECT_EQ(bar_state(otherBar).position, 0);
  EXPECT_EQ(bar_state(otherBar).stepsTaken, 0u);
  EXPECT_EQ(bar_state(otherBar).high, 100);
  DestroyWindow(other);
}

// The procedure stores any handle it is called with in status_window, yet returns 0 for a message
// other than its initialisation.
TEST_F(Status_Window_Test, TheDialogProcedureRemembersTheWindowAndHandlesOnlyItsInitialisation) {
  const HWND window = reinterpret_cast<HWND>(0x7654);
  EXPECT_EQ(SpoolStatusDlgProc(window, WM_SETTEXT, 0, 0), 0);
  EXPECT_EQ(status_window, window);
  // Cleared so that TearDown's close does not try to destroy the made-up handle.
  status_window = nullptr;
}

}  // namespace

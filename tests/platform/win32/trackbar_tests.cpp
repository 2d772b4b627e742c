// Sliders: range, position, ticks, and the notifications of a drag, a release and a painting.
#include <commctrl.h>
#include <windows.h>

#include "control_test.h"

namespace {

using namespace control_test;

class Sliders : public ControlTest {
 protected:
  // Every message goes to the slider with id kSlider in the fixture's dialog.
  LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) { return SendMessageW(item(kSlider), message, wParam, lParam); }
};

TEST_F(Sliders, RangeAndPositionStayTogether) {
  struct Step {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    int low, high, position;
  };
  // The first step sends nothing, only the defaults are checked. Traced: SETPOS -120 and 99 clamp
  // to -50 and 50. A new maximum of 20 pulls the position down to 20. Widening to -70..70 keeps
  // 30, and narrowing to 0..4 clamps it to 4.
  const Step steps[] = {
      {0, 0, 0, 0, 100, 0},
      {TBM_SETRANGE, TRUE, MAKELPARAM(-50, 50), -50, 50, 0},
      {TBM_SETPOS, TRUE, -120, -50, 50, -50},
      {TBM_SETPOS, TRUE, 99, -50, 50, 50},
      {TBM_SETRANGEMAX, FALSE, 20, -50, 20, 20},
      {TBM_SETRANGEMIN, FALSE, 30, 30, 20, 30},  // an empty range holds the position at its low end
      {TBM_SETRANGE, FALSE, MAKELPARAM(-70, 70), -70, 70, 30},
      {TBM_SETRANGE, FALSE, MAKELPARAM(0, 4), 0, 4, 4},
  };
  for (const Step& step : steps) {
    if (step.message) send(step.message, step.wParam, step.lParam);
    EXPECT_EQ(send(TBM_GETRANGEMIN), step.low) << step.message;
    EXPECT_EQ(send(TBM_GETRANGEMAX), step.high) << step.message;
    EXPECT_EQ(send(TBM_GETPOS), step.position) << step.message;
  }
}

TEST_F(Sliders, TicksPageAndLineSize) {
  send(TBM_SETRANGE, TRUE, MAKELPARAM(-50, 50));
  send(TBM_SETTICFREQ, 50);
  // With a frequency of 50 over -50..50, the automatic ticks are -50, 0 and 50.
  EXPECT_EQ(send(TBM_GETNUMTICS), 3);  // -50, 0, 50
  send(TBM_SETTICFREQ, 10);
  EXPECT_EQ(send(TBM_GETNUMTICS), 11);
  EXPECT_EQ(send(TBM_SETTIC, 0, 5), TRUE);
  EXPECT_EQ(send(TBM_SETTIC, 0, 10), TRUE);  // already on the automatic grid
  // 50, the upper end, and -51, outside the range, are both refused.
  EXPECT_EQ(send(TBM_SETTIC, 0, 50), FALSE);
  EXPECT_EQ(send(TBM_SETTIC, 0, -51), FALSE);
  // 12 is the 11 grid ticks plus the tick at 5. The tick at 10 was accepted but not counted twice.
  EXPECT_EQ(send(TBM_GETNUMTICS), 12);
  send(TBM_CLEARTICS, FALSE);
  // Clearing removes the set tick and leaves the automatic grid of 11.
  EXPECT_EQ(send(TBM_GETNUMTICS), 11);
  // Without automatic ticks only the ends and the ticks set count.
  const HWND plain = item(kVerticalSlider);
  SendMessageW(plain, TBM_SETTICFREQ, 1, 0);
  SendMessageW(plain, TBM_SETTIC, 0, 7);
  // The set tick at 7 plus the two ends gives 3; the frequency has no effect on this slider.
  EXPECT_EQ(SendMessageW(plain, TBM_GETNUMTICS, 0, 0), 3);
  EXPECT_EQ(send(TBM_GETPAGESIZE), 20);
  // Setting the page size answers the previous value, 20; the line size behaves the same way.
  EXPECT_EQ(send(TBM_SETPAGESIZE, 0, 1), 20);
  EXPECT_EQ(send(TBM_GETPAGESIZE), 1);
  EXPECT_EQ(send(TBM_SETLINESIZE, 0, 5), 1);
  EXPECT_EQ(send(TBM_GETLINESIZE), 5);
}

TEST_F(Sliders, ADragAndReleaseNotifyTheParentInOrder) {
  const HWND slider = item(kSlider);
  send(TBM_SETRANGE, FALSE, MAKELPARAM(-70, 70));
  // Pending painting is flushed and the log cleared, so only the drag's notifications are counted.
  win32_stub::paint_pending(dialog_);
  events().clear();
  EXPECT_TRUE(win32_stub::drag_slider(slider, 30));
  EXPECT_TRUE(win32_stub::drag_slider(slider, 99));
  EXPECT_TRUE(win32_stub::release_slider(slider));
  struct Expected {
    UINT message;
    UINT code;
    LRESULT position;
  };
  // Each drag sends a track scroll followed by a custom draw. The drag to 99 is clamped to 70. The
  // release then sends a final thumb position, an end of tracking and a released-capture notice,
  // all at 70.
  const Expected expected[] = {
      {WM_HSCROLL, TB_THUMBTRACK, 30}, {WM_NOTIFY, NM_CUSTOMDRAW, 30},
      {WM_HSCROLL, TB_THUMBTRACK, 70}, {WM_NOTIFY, NM_CUSTOMDRAW, 70},
      {WM_HSCROLL, TB_THUMBPOSITION, 70}, {WM_HSCROLL, TB_ENDTRACK, 70}, {WM_NOTIFY, NM_RELEASEDCAPTURE, 70},
  };
  ASSERT_EQ(events().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(events()[i].message, expected[i].message) << i;
    EXPECT_EQ(events()[i].code, expected[i].code) << i;
    EXPECT_EQ(events()[i].state, expected[i].position) << i;
    EXPECT_EQ(events()[i].id, kSlider) << i;
    if (events()[i].message == WM_HSCROLL) {
      EXPECT_EQ(events()[i].scrollPosition, expected[i].position) << i;
    }
  }
}

TEST_F(Sliders, AVerticalSliderScrollsVertically) {
  // A slider of the vertical kind reports through WM_VSCROLL, not WM_HSCROLL.
  EXPECT_TRUE(win32_stub::drag_slider(item(kVerticalSlider), 5));
  ASSERT_FALSE(events().empty());
  EXPECT_EQ(events()[0].message, WM_VSCROLL);
  EXPECT_EQ(events()[0].id, kVerticalSlider);
}

TEST_F(Sliders, OnlyChangesWithRedrawWaitForPainting) {
  // A new dialog's sliders paint once.
  EXPECT_EQ(firstPaint_, 2);
  EXPECT_EQ(win32_stub::paint_pending(dialog_), 0);
  // A change sent with redraw FALSE leaves nothing to paint.
  send(TBM_SETPOS, FALSE, 40);
  EXPECT_EQ(win32_stub::paint_pending(dialog_), 0);
  send(TBM_SETPOS, TRUE, 40);  // no change, nothing to paint
  EXPECT_EQ(win32_stub::paint_pending(dialog_), 0);
  events().clear();
  send(TBM_SETPOS, TRUE, 41);
  // A change with redraw TRUE leaves one slider to paint, and painting it sends one custom draw
  // carrying the new position.
  EXPECT_EQ(win32_stub::paint_pending(dialog_), 1);
  ASSERT_EQ(events().size(), 1u);
  EXPECT_EQ(events()[0].code, NM_CUSTOMDRAW);
  EXPECT_EQ(events()[0].state, 41);
  send(TBM_SETRANGE, TRUE, MAKELPARAM(0, 4));
  // A range change with redraw also marks the slider for painting, counted here on the slider
  // itself.
  EXPECT_EQ(win32_stub::paint_pending(item(kSlider)), 1);
}

TEST_F(Sliders, ADisabledSliderTakesNoDrag) {
  EnableWindow(item(kSlider), FALSE);
  // A disabled slider refuses both the drag and the release, and its position stays at 0.
  EXPECT_FALSE(win32_stub::drag_slider(item(kSlider), 10));
  EXPECT_FALSE(win32_stub::release_slider(item(kSlider)));
  EXPECT_EQ(send(TBM_GETPOS), 0);
}

}  // namespace

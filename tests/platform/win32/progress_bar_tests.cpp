// Progress bars: range, position and step, and what each message answers.
#include <commctrl.h>
#include <win32_stub/state.h>
#include <windows.h>

#include <vector>

#include "window_test.h"

namespace {

// One message to send, with the value it must answer.
struct Message {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  LRESULT answer;
};

// A named sequence of messages sent to a fresh bar, and the stub state expected after them.
struct Case {
  const char* what;
  std::vector<Message> messages;
  win32_stub::ProgressBarState after;  // low, high, position, step, steps taken
};

// The previous range as PBM_SETRANGE answers it: low in the low word, high in the high word. Going
// through DWORD keeps the value zero-extended. For example, range(0, 100) = 100 << 16 = 6553600.
LRESULT range(int low, int high) { return static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(low, high))); }

// Traced examples: MAKELPARAM(0, 70000) keeps only 70000's low 16 bits, 70000 - 65536 = 4464.
// PBM_GETRANGE with FALSE answers the high end, 4464. Stepping 10 from 95 reaches 105, past 100,
// and starts over at 5. Stepping -10 from 3 reaches -7 and starts over at 93. SETPOS answers the
// previous position: 150 is clamped to 100 and answers 0, then -3 is clamped to 0 and answers 100.
const Case kCases[] = {
    {"a new bar", {}, {0, 100, 0, 10, 0}},
    {"16-bit range cut to its low 16 bits",
     {{PBM_SETRANGE, 0, MAKELPARAM(0, 70000), range(0, 100)}, {PBM_GETRANGE, FALSE, 0, 4464}},
     {0, 4464, 0, 10, 0}},
    {"16-bit range ends are unsigned", {{PBM_SETRANGE, 0, MAKELPARAM(0xFFFF, 0xFFFE), range(0, 100)}}, {65535, 65534, 65534, 10, 0}},
    {"32-bit range",
     {{PBM_SETRANGE32, static_cast<WPARAM>(-5), 70000, range(0, 100)}, {PBM_GETRANGE, TRUE, 0, -5}},
     {-5, 70000, 0, 10, 0}},
    {"position kept inside the range",
     {{PBM_SETPOS, 150, 0, 0}, {PBM_SETPOS, static_cast<WPARAM>(-3), 0, 100}, {PBM_GETPOS, 0, 0, 0}},
     {0, 100, 0, 10, 0}},
    {"delta clamped at the upper end", {{PBM_SETPOS, 50, 0, 0}, {PBM_DELTAPOS, 30, 0, 50}, {PBM_DELTAPOS, 30, 0, 80}}, {0, 100, 100, 10, 0}},
    {"step replaced", {{PBM_SETSTEP, 1, 0, 10}, {PBM_STEPIT, 0, 0, 0}, {PBM_STEPIT, 0, 0, 1}}, {0, 100, 2, 1, 2}},
    {"a step past the upper end starts over", {{PBM_SETPOS, 95, 0, 0}, {PBM_STEPIT, 0, 0, 95}}, {0, 100, 5, 10, 1}},
    {"a step past the lower end starts over from the top",
     {{PBM_SETPOS, 3, 0, 0}, {PBM_SETSTEP, static_cast<WPARAM>(-10), 0, 10}, {PBM_STEPIT, 0, 0, 3}},
     {0, 100, 93, -10, 1}},
    {"a narrower range moves the position in", {{PBM_SETPOS, 80, 0, 0}, {PBM_SETRANGE, 0, MAKELPARAM(0, 50), range(0, 100)}}, {0, 50, 50, 10, 0}},
    {"an empty range holds the position at its end",
     {{PBM_SETRANGE, 0, MAKELPARAM(7, 7), range(0, 100)}, {PBM_STEPIT, 0, 0, 7}},
     {7, 7, 7, 10, 1}},
};

// Each bar gets its own dialog parent. Every case starts from a new bar, so no state carries over
// between cases.
HWND make_bar() {
  const HWND host = CreateWindowExW(0, WC_DIALOGW, L"host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  return CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 15, 25, 300, 20, host, nullptr,
                         nullptr, nullptr);
}

class ProgressBars : public WindowTest {};

TEST_F(ProgressBars, MessagesChangeAndAnswerTheState) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const HWND bar = make_bar();
    for (const Message& m : c.messages) EXPECT_EQ(SendMessageW(bar, m.message, m.wParam, m.lParam), m.answer);
    // Reads the stub's own record of the bar. Then the same values are read back through messages,
    // so both views must agree.
    const win32_stub::ProgressBarState state = *win32_stub::window_info(bar)->progress;
    EXPECT_EQ(state.low, c.after.low);
    EXPECT_EQ(state.high, c.after.high);
    EXPECT_EQ(state.position, c.after.position);
    EXPECT_EQ(state.step, c.after.step);
    EXPECT_EQ(state.stepsTaken, c.after.stepsTaken);
    PBRANGE read{};
    // With wParam TRUE, PBM_GETRANGE fills the PBRANGE structure with both ends.
    SendMessageW(bar, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&read));
    EXPECT_EQ(read.iLow, c.after.low);
    EXPECT_EQ(read.iHigh, c.after.high);
    EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), c.after.position);
  }
}

// A bar that follows every row of a tall page keeps numbers, not a record of its steps.
TEST_F(ProgressBars, AMillionStepsAreCountedAndWrap) {
  const HWND bar = make_bar();
  // Range 0 to 65535 with a step of 1.
  SendMessageW(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 65535));
  SendMessageW(bar, PBM_SETSTEP, 1, 0);
  for (int i = 0; i < 1000000; ++i) SendMessageW(bar, PBM_STEPIT, 0, 0);
  // The expected position works out as 1 + 934464 % 65535 = 1 + 16974 = 16975.
  const win32_stub::ProgressBarState state = *win32_stub::window_info(bar)->progress;
  EXPECT_EQ(state.stepsTaken, 1000000u);
  // 65535 steps reach the top; each 65535 after that come back to 1 + what is left over.
  EXPECT_EQ(state.position, 1 + (1000000 - 65536) % 65535);
}

TEST_F(ProgressBars, OtherClassesIgnoreProgressMessages) {
  const HWND host = CreateWindowExW(0, WC_DIALOGW, L"host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  const HWND label = CreateWindowExW(0, L"Static", L"", WS_CHILD, 0, 0, 1, 1, host, nullptr, nullptr, nullptr);
  // A Static control answers 0 to a progress message, and the stub gives it no progress state.
  EXPECT_EQ(SendMessageW(label, PBM_SETPOS, 5, 0), 0);
  EXPECT_FALSE(win32_stub::window_info(label)->progress);
}

}  // namespace

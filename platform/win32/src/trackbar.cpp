// Sliders: range, position, ticks, page and line size; changes with redraw wait for painting.
#include <commctrl.h>

#include <algorithm>
#include <cstdint>

#include "control_notify.h"
#include "window_classes.h"

namespace win32_windows {

namespace {

// The range is computed in 64 bits. When high is below low, the upper end is raised to low, so
// with low 10 and high 5 every position becomes 10.
int clamp_to(const TrackbarState& bar, int64_t position) {
  return static_cast<int>(std::clamp<int64_t>(position, bar.low, std::max(bar.low, bar.high)));
}

// Sets the range; the position and the ticks follow it in.
void set_range(TrackbarState& bar, int low, int high, bool redraw) {
  bar.low = low;
  bar.high = high;
  bar.position = clamp_to(bar, bar.position);
  // Ticks on or beyond the new ends are dropped, because tick_count counts the two ends
  // separately.
  std::erase_if(bar.ticks, [&](int tick) { return tick <= bar.low || tick >= bar.high; });
  if (redraw) bar.needsPaint = true;
}

// Both ends and every distinct tick strictly between them.
LRESULT tick_count(const Window& window, const TrackbarState& bar) {
  if (window.style & TBS_NOTICKS) return 0;
  // An empty or inverted range still reports one tick.
  if (bar.high <= bar.low) return 1;
  const int64_t span = int64_t{bar.high} - bar.low;
  const bool automatic = (window.style & TBS_AUTOTICKS) && bar.tickFrequency > 0;
  // A manual tick that falls on the automatic grid is not counted twice.
  const auto on_grid = [&](int tick) { return automatic && (int64_t{tick} - bar.low) % bar.tickFrequency == 0; };
  int64_t count = 2;
  // These are the grid points strictly inside the range. With low 0, high 10 and frequency 3, (10
  // - 1) / 3 = 3 points (3, 6 and 9), for a count of 5. A manual tick at 6 adds nothing, while one
  // at 5 adds 1.
  if (automatic) count += (span - 1) / bar.tickFrequency;
  for (const int tick : bar.ticks) count += on_grid(tick) ? 0 : 1;
  return static_cast<LRESULT>(count);
}

std::optional<LRESULT> answer_message(Window& window, TrackbarState& bar, UINT message, WPARAM wParam, LPARAM lParam) {
  // For the messages that set values, wParam is the redraw flag. TBM_SETTICFREQ instead reads
  // wParam as the frequency.
  const bool redraw = wParam != FALSE;
  switch (message) {
    case TBM_GETPOS:
      return bar.position;
    case TBM_GETRANGEMIN:
      return bar.low;
    case TBM_GETRANGEMAX:
      return bar.high;
    case TBM_SETPOS: {
      const int position = clamp_to(bar, static_cast<int>(lParam));
      // Painting is marked only when the position really changes and redraw was asked for.
      if (redraw && position != bar.position) bar.needsPaint = true;
      bar.position = position;
      return 0;
    }
    case TBM_SETRANGE:
      // Both ends come packed as signed 16-bit halves of lParam, so a LOWORD of 0xFFFF gives a low
      // end of -1.
      set_range(bar, static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam)), redraw);
      return 0;
    case TBM_SETRANGEMIN:
      set_range(bar, static_cast<int>(lParam), bar.high, redraw);
      return 0;
    case TBM_SETRANGEMAX:
      set_range(bar, bar.low, static_cast<int>(lParam), redraw);
      return 0;
    case TBM_SETTIC: {
      const int tick = static_cast<int>(lParam);
      // Only ticks strictly between the ends are taken. A repeated value is kept once.
      if (tick <= bar.low || tick >= bar.high) return FALSE;
      bar.ticks.insert(tick);
      return TRUE;
    }
    case TBM_CLEARTICS:
      bar.ticks.clear();
      if (redraw) bar.needsPaint = true;
      return 0;
    case TBM_GETNUMTICS:
      return tick_count(window, bar);
    case TBM_SETTICFREQ:
      // Changing the frequency neither checks the value nor marks the slider for painting.
      bar.tickFrequency = static_cast<int>(wParam);
      return 0;
    case TBM_SETPAGESIZE:
      // The old page size is answered. TBM_SETLINESIZE below does the same for the line size.
      return std::exchange(bar.pageSize, static_cast<int>(lParam));
    case TBM_GETPAGESIZE:
      return bar.pageSize;
    case TBM_SETLINESIZE:
      return std::exchange(bar.lineSize, static_cast<int>(lParam));
    case TBM_GETLINESIZE:
      return bar.lineSize;
    default:
      // nullopt tells the caller this message is not handled here.
      return std::nullopt;
  }
}

}  // namespace

std::optional<LRESULT> trackbar_procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  const std::optional<std::optional<LRESULT>> answer = with_control<TrackbarState>(
      handle, [&](Window& window, TrackbarState& bar) { return answer_message(window, bar, message, wParam, lParam); });
  // The outer nullopt means the handle is not a live slider. Either level of nullopt gives
  // nullopt.
  return answer ? *answer : std::nullopt;
}

}  // namespace win32_windows

// Progress bars: range, position and step, kept as numbers however often they step.
#include <commctrl.h>

#include <algorithm>
#include <mutex>

#include "window_classes.h"

namespace win32_windows {

namespace {

using win32_stub::ProgressBarState;

// The ends are taken as min and max, so a range given high to low still clamps and wraps.
int64_t lower_end(const ProgressBarState& bar) { return std::min(bar.low, bar.high); }
int64_t upper_end(const ProgressBarState& bar) { return std::max(bar.low, bar.high); }

int clamp_position(const ProgressBarState& bar, int64_t position) {
  // Clamping in int64_t lets a position plus a delta go past int's range without overflow before
  // it is cut back.
  return static_cast<int>(std::clamp(position, lower_end(bar), upper_end(bar)));
}

// A step past either end starts over from the other end, by what it overshot.
int wrap_position(const ProgressBarState& bar, int64_t position) {
  const int64_t low = lower_end(bar), high = upper_end(bar), span = high - low;
  if (span == 0) return static_cast<int>(low);
  // Example: range 0..100, position 95, step 10: 105 is past 100, giving 0 + 105 % 100 = 5.
  if (position > high) return static_cast<int>(low + (position - low) % span);
  // Example: range 0..100, position 5, step -10: -5 is below 0, giving 100 - 105 % 100 = 95.
  if (position < low) return static_cast<int>(high - (high - position) % span);
  return static_cast<int>(position);
}

LRESULT set_range(ProgressBarState& bar, int low, int high) {
  // The previous range is packed with low in the low word and high in the high word, each cut to
  // 16 bits.
  const LRESULT previous = static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(bar.low, bar.high)));
  bar.low = low;
  bar.high = high;
  // The old position is clamped into the new range.
  bar.position = clamp_position(bar, bar.position);
  return previous;
}

}  // namespace

std::optional<LRESULT> progress_bar_procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowTable& table = WindowTable::instance();
  const std::lock_guard guard(table.lock());
  Window* window = table.find(handle);
  ProgressBarState* bar = window ? std::get_if<ProgressBarState>(&window->state) : nullptr;
  // A handle that is gone or is no progress bar leaves the message to the next handler in
  // SendMessageW.
  if (!bar) return std::nullopt;
  const int previousPosition = bar->position;
  switch (message) {
    case PBM_SETRANGE:
      // LOWORD and HIWORD read the two ends as unsigned 16-bit values.
      return set_range(*bar, LOWORD(lParam), HIWORD(lParam));
    case PBM_SETRANGE32:
      return set_range(*bar, static_cast<int>(wParam), static_cast<int>(lParam));
    case PBM_SETPOS:
      bar->position = clamp_position(*bar, static_cast<int>(wParam));
      return previousPosition;
    case PBM_DELTAPOS:
      // wParam is read as a signed int, so a negative delta moves the bar back.
      bar->position = clamp_position(*bar, int64_t{bar->position} + static_cast<int>(wParam));
      return previousPosition;
    case PBM_SETSTEP: {
      const int previousStep = bar->step;
      bar->step = static_cast<int>(wParam);
      return previousStep;
    }
    case PBM_STEPIT:
      // stepsTaken counts every step, including ones that wrap or, with a zero step or span, do
      // not move.
      ++bar->stepsTaken;
      bar->position = wrap_position(*bar, int64_t{bar->position} + bar->step);
      return previousPosition;
    case PBM_GETRANGE:
      if (auto* range = reinterpret_cast<PBRANGE*>(lParam)) *range = {bar->low, bar->high};
      // A nonzero wParam asks for the low end and zero for the high end; the PBRANGE is filled
      // whenever lParam is given.
      return wParam ? bar->low : bar->high;
    case PBM_GETPOS:
      return bar->position;
    default:
      return std::nullopt;
  }
}

}  // namespace win32_windows

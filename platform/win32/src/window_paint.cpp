// Painting what waits for it: a slider tells its parent through custom draw; nothing else paints.
#include <commctrl.h>
#include <win32_stub/state.h>

#include <vector>

#include "control_notify.h"

namespace win32_windows {

namespace {

// The window and its descendants, parents first. Called under the table lock.
void collect_tree(WindowTable& table, HWND handle, std::vector<HWND>& out) {
  out.push_back(handle);
  for (const HWND child : table.children(handle)) {
    if (table.find(child)->style & WS_CHILD) collect_tree(table, child, out);
  }
}

// Takes the slider's wait for painting; its size when it was waiting.
std::optional<RECT> take_paint(HWND handle) {
  const std::optional<std::optional<RECT>> waiting =
      with_control<TrackbarState>(handle, [](Window& window, TrackbarState& bar) -> std::optional<RECT> {
        if (!bar.needsPaint || !window.visible) return std::nullopt;
        bar.needsPaint = false;
        return RECT{0, 0, window.width, window.height};
      });
  return waiting ? *waiting : std::nullopt;
}

}  // namespace

}  // namespace win32_windows

namespace win32_stub {

int paint_pending(HWND window) {
  using namespace win32_windows;
  std::vector<HWND> tree;
  {
    WindowTable& table = WindowTable::instance();
    const std::lock_guard guard(table.lock());
    if (!table.find(window)) return 0;
    collect_tree(table, window, tree);
  }
  int painted = 0;
  for (const HWND handle : tree) {
    const std::optional<RECT> area = take_paint(handle);
    if (!area) continue;
    NMCUSTOMDRAW draw{};
    draw.hdr.code = NM_CUSTOMDRAW;
    draw.dwDrawStage = CDDS_PREPAINT;
    draw.rc = *area;
    notify_parent(handle, draw.hdr);
    ++painted;
  }
  return painted;
}

}  // namespace win32_stub

// What tests read of the window table (win32_stub/state.h).
#include <win32_stub/state.h>

#include <mutex>

#include "window_classes.h"

namespace win32_stub {

namespace {

using win32_windows::Window;
using win32_windows::WindowTable;

WindowInfo info_of(const Window& window) {
  // The 0 and nullopt are defaults that the class state below may replace.
  WindowInfo info{window.handle,  window.windowClass->name, window.text,  window.style,   window.id,
                  window.parent,  window.instance,          window.x,     window.y,       window.width,
                  window.height,  window.enabled,           window.visible, 0,           std::nullopt,
                  window.updates};
  // Only Static windows hold a StaticPicture and only progress bars a ProgressBarState; every
  // other class keeps both defaults.
  if (const auto* picture = std::get_if<win32_windows::StaticPicture>(&window.state)) info.imageId = picture->imageId;
  if (const auto* bar = std::get_if<ProgressBarState>(&window.state)) info.progress = *bar;
  return info;
}

// Live windows that `keep` accepts, in the order made.
template <typename Keep>
std::vector<WindowInfo> collect(Keep keep) {
  WindowTable& table = WindowTable::instance();
  const std::lock_guard guard(table.lock());
  std::vector<WindowInfo> found;
  // A null parent makes children() list every live window, in creation order.
  for (const HWND handle : table.children(nullptr)) {
    // Every listed handle is live while the lock is held, so find cannot answer null here.
    const Window& window = *table.find(handle);
    if (keep(window)) found.push_back(info_of(window));
  }
  return found;
}

}  // namespace

std::vector<WindowInfo> windows() {
  return collect([](const Window&) { return true; });
}

std::optional<WindowInfo> window_info(HWND handle) {
  WindowTable& table = WindowTable::instance();
  const std::lock_guard guard(table.lock());
  const Window* window = table.find(handle);
  if (!window) return std::nullopt;
  return info_of(*window);
}

std::vector<WindowInfo> child_windows(HWND parent) {
  // Guarded because children(nullptr) means every window; a null parent here gives none. Owned
  // top-level windows whose owner is `parent` are listed too.
  if (!parent) return {};
  return collect([parent](const Window& window) { return window.parent == parent; });
}

std::vector<WindowInfo> windows_of_class(const std::wstring& className) {
  // Matched by class record, not by text, so "button" finds the Button windows; an unknown name
  // finds none.
  const win32_windows::WindowClass* wanted = win32_windows::find_window_class(className.c_str());
  if (!wanted) return {};
  return collect([wanted](const Window& window) { return window.windowClass == wanted; });
}

}  // namespace win32_stub

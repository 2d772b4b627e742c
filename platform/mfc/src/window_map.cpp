// The maps from windows to their objects, the pending object, the current message and the
// notification lockout.
#include "window_map.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

namespace mfc_windows {

namespace {

// Windows in `permanent` are bound to objects the map does not own. Objects in `temporary` are
// owned here and wrap windows that no object holds. The recursive mutex lets the same thread take
// the lock again.
struct Maps {
  std::recursive_mutex lock;
  std::map<HWND, CWnd*> permanent;
  std::map<HWND, std::unique_ptr<CWnd>> temporary;
};

Maps& maps() {
  // The maps are never deleted, so lookups during the end of the process still find them.
  static Maps* const instance = new Maps;  // outlives the objects of other modules' static storage
  return *instance;
}

// The pending object, the current message and the lockout are kept per thread.
thread_local CWnd* pending = nullptr;
thread_local const Current_Message* current = nullptr;
thread_local HWND lockout = nullptr;

}  // namespace

CWnd* permanent(HWND window) {
  Maps& all = maps();
  const std::lock_guard guard(all.lock);
  const auto found = all.permanent.find(window);
  return found == all.permanent.end() ? nullptr : found->second;
}

// Attach refuses a null window, an object already bound, or a window already mapped. On success it
// binds the object under the module state that is current at that moment.
bool attach(HWND window, CWnd* object) {
  Maps& all = maps();
  const std::lock_guard guard(all.lock);
  if (!window || object->m_hWnd) return false;
  if (!all.permanent.emplace(window, object).second) return false;
  object->m_hWnd = window;
  object->m_pModuleState = AfxGetModuleState();
  return true;
}

void detach(HWND window) {
  Maps& all = maps();
  const std::lock_guard guard(all.lock);
  all.permanent.erase(window);
}

// A temporary object is made at the first lookup. It lives until forget_dead_windows finds its
// window gone.
CWnd* temporary(HWND window) {
  Maps& all = maps();
  const std::lock_guard guard(all.lock);
  std::unique_ptr<CWnd>& object = all.temporary[window];
  if (!object) {
    object = std::make_unique<CWnd>();
    object->m_hWnd = window;  // not in the permanent map: never destroys its window
  }
  return object.get();
}

// Objects whose window is gone get m_hWnd cleared. Permanent objects are only unmapped, while
// temporary ones are freed.
void forget_dead_windows() {
  Maps& all = maps();
  const std::lock_guard guard(all.lock);
  for (auto it = all.permanent.begin(); it != all.permanent.end();) {
    if (IsWindow(it->first)) {
      ++it;
      continue;
    }
    it->second->m_hWnd = nullptr;
    it = all.permanent.erase(it);
  }
  for (auto it = all.temporary.begin(); it != all.temporary.end();) {
    if (IsWindow(it->first)) {
      ++it;
      continue;
    }
    it->second->m_hWnd = nullptr;
    it = all.temporary.erase(it);
  }
}

CWnd* set_pending(CWnd* object) {
  CWnd* previous = pending;
  pending = object;
  return previous;
}

// Taking the object clears it, so only one window's first message can bind it.
CWnd* take_pending() {
  CWnd* object = pending;
  pending = nullptr;
  return object;
}

// Each Handling makes its message current and restores the previous one when it ends, so nested
// messages unwind in order.
Handling::Handling(const Current_Message& message) : m_previous(current), m_message(message) { current = &m_message; }
Handling::~Handling() { current = m_previous; }
const Current_Message* current_message() { return current; }

HWND notify_lockout() { return lockout; }
HWND set_notify_lockout(HWND window) {
  HWND previous = lockout;
  lockout = window;
  return previous;
}

// A window with no object binds the pending one on its first message. When nothing is pending or
// the bind fails, the message gets 0.
INT_PTR CALLBACK dialog_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* object = permanent(window);
  if (!object) {
    object = take_pending();
    if (!object || !attach(window, object)) return 0;
  }
  AFX_MAINTAIN_STATE2 state(object->m_pModuleState);
  return object->WindowProc(message, wParam, lParam);
}

void fail_assertion(const std::string& what) {
  // The "mfc:" prefix marks the message. stderr is flushed before abort, so the text is not lost.
  std::fprintf(stderr, "mfc: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace mfc_windows

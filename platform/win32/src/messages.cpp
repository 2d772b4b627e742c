// SendMessageW: delivery at once to the dialog procedure, the window's class, the default handling.
#include <mutex>

#include "window_classes.h"

extern "C" LRESULT SendMessageW(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  using namespace win32_windows;
  DLGPROC dialogProc = nullptr;
  ClassProcedure procedure = nullptr;
  {
    WindowTable& table = WindowTable::instance();
    const std::lock_guard guard(table.lock());
    const Window* window = table.find(handle);
    if (!window) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    dialogProc = window->dialogProc;
    procedure = window->windowClass->procedure;
  }
  // Each step finds the window again: the one before may have destroyed it.
  if (dialogProc) {
    if (const INT_PTR answer = dialogProc(handle, message, wParam, lParam)) return answer;
  }
  if (procedure) {
    if (const std::optional<LRESULT> answer = procedure(handle, message, wParam, lParam)) return *answer;
  }
  return default_procedure(handle, message, wParam, lParam);
}

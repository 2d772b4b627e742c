// Process-wide state of the class library: the current module state and the application lookups.
#include <afxwin.h>

namespace {
// Stands for the program's own module state until a DLL switches to its own.
AFX_MODULE_STATE program_state;
thread_local AFX_MODULE_STATE* current_state = nullptr;
}  // namespace

AFX_MODULE_STATE* AfxGetModuleState() { return current_state ? current_state : &program_state; }

AFX_MODULE_STATE* AfxSetModuleState(AFX_MODULE_STATE* state) {
  AFX_MODULE_STATE* previous = current_state;
  current_state = state;
  return previous;
}

HINSTANCE AfxGetInstanceHandle() { return AfxGetModuleState()->m_hCurrentInstanceHandle; }
HINSTANCE AfxGetResourceHandle() { return AfxGetModuleState()->m_hCurrentResourceHandle; }
CWinApp* AfxGetApp() { return AfxGetModuleState()->m_pCurrentWinApp; }

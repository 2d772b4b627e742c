// Start-up of a regular DLL built on the class library: linked into each such module, it gives the
// module its own module state and runs the application object when the module loads and unloads.
#include <afxwin.h>
#include <win32_image.h>

namespace {

AFX_MODULE_STATE& module_state() {
  static AFX_MODULE_STATE state;
  return state;
}

BOOL dll_entry(HINSTANCE instance, DWORD reason, LPVOID) {
  AFX_MODULE_STATE* state = &module_state();
  AFX_MAINTAIN_STATE2 keep(state);
  CWinApp* app = state->m_pCurrentWinApp;
  if (reason == DLL_PROCESS_ATTACH) {
    state->m_hCurrentInstanceHandle = instance;
    state->m_hCurrentResourceHandle = instance;
    if (app == nullptr) return TRUE;
    app->m_hInstance = instance;
    if (!app->InitInstance()) {
      app->ExitInstance();
      return FALSE;
    }
    return TRUE;
  }
  if (reason == DLL_PROCESS_DETACH && app != nullptr) app->ExitInstance();
  return TRUE;
}

// Tells the loader about the entry point while the module's static objects are built.
struct EntryRegistration {
  EntryRegistration() { win32_image::register_entry_point(reinterpret_cast<const void*>(&module_state), &dll_entry); }
  ~EntryRegistration() { win32_image::unregister_module(reinterpret_cast<const void*>(&module_state)); }
} registration;

}  // namespace

AFX_MODULE_STATE* AfxGetStaticModuleState() { return &module_state(); }

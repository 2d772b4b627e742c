// The application object: loads the resource library when the plug-in loads, frees it on unload.
#include "frame/mfcdll1_app.h"

#include "common/host_version.h"
#include "frame/resource_library.h"

CMfcdll1App theApp;

BEGIN_MESSAGE_MAP(CMfcdll1App, CWinApp)
END_MESSAGE_MAP()

CMfcdll1App::CMfcdll1App() : CWinApp(nullptr) {}

BOOL CMfcdll1App::InitInstance() {
  m_hResDll = LoadResourceLibrary(kBuildHost, AfxGetStaticModuleState()->m_hCurrentInstanceHandle);
  if (m_hResDll == nullptr) {
    AfxMessageBox(MissingResourceLibraryMessage().c_str(), MB_OK, 0);
    return FALSE;
  }
  return TRUE;
}

int CMfcdll1App::ExitInstance() {
  if (m_hResDll == nullptr) return 0;
  FreeLibrary(m_hResDll);
  return 1;
}

HINSTANCE GetResourceDll() { return theApp.m_hResDll; }

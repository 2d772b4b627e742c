// The application and command-target base classes and the application's message box.
#include <afxwin.h>

#include <string>

#include "app_caption.h"

CObject::~CObject() = default;

// This base map has only the end sentinel and no base map, so find_entry's walk up the chain ends
// here.
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, 0, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}
const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

// This map holds no entries of its own; its pfnGetBaseMap points to CCmdTarget's map, so lookups
// fall through to it.
const AFX_MSGMAP* CWinApp::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, 0, nullptr}};
  static const AFX_MSGMAP map = {&CCmdTarget::GetThisMessageMap, &entries[0]};
  return &map;
}
const AFX_MSGMAP* CWinApp::GetMessageMap() const { return GetThisMessageMap(); }

CWinApp::~CWinApp() = default;
BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return 0; }

namespace {
// The file stem of the application's module, the caption when the application has no name.
std::wstring module_stem() {
  wchar_t path[MAX_PATH];
  // A return of 0 means failure, and MAX_PATH or more means the path was cut short; either way the
  // caption becomes empty.
  DWORD n = GetModuleFileNameW(AfxGetInstanceHandle(), path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return L"";
  wchar_t stem[_MAX_FNAME];
  if (_wsplitpath_s(path, nullptr, 0, nullptr, 0, stem, _MAX_FNAME, nullptr, 0) != 0) return L"";
  return stem;
}
}  // namespace

// The application's m_pszAppName is used when an application exists and the name is set; otherwise
// the module's file stem is used.
std::wstring mfc_app::application_caption() {
  CWinApp* app = AfxGetApp();
  return app && app->m_pszAppName ? app->m_pszAppName : module_stem();
}

// The help id is ignored, and the box has no owner window.
int AfxMessageBox(LPCTSTR text, UINT type, UINT /*helpId*/) {
  return MessageBoxW(nullptr, text, mfc_app::application_caption().c_str(), type);
}

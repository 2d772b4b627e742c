// The subset of the class library that the plug-in uses: the regular-DLL application object,
// module state and message boxes. Headless: nothing here waits for a person.
#pragma once

#include <windows.h>

#define MFC_API __attribute__((visibility("default")))

typedef WCHAR TCHAR;
typedef LPCWSTR LPCTSTR;
typedef LPWSTR LPTSTR;
#ifndef _T
#define _T(text) L##text
#endif

class CCmdTarget;
class CWinApp;

// Message maps: a class's table of handlers, chained to its base's table.
typedef void (CCmdTarget::*AFX_PMSG)();
struct AFX_MSGMAP_ENTRY {
  UINT nMessage;
  UINT nCode;
  UINT nID;
  UINT nLastID;
  UINT_PTR nSig;
  AFX_PMSG pfn;
};
struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;  // ends with an entry whose nSig is 0
};

#define DECLARE_MESSAGE_MAP()                           \
 protected:                                             \
  static const AFX_MSGMAP* GetThisMessageMap();         \
  const AFX_MSGMAP* GetMessageMap() const override;     \
                                                        \
 private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                         \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }    \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                    \
    typedef baseClass TheBaseClass;                                                    \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
#define END_MESSAGE_MAP()                                                              \
      {0, 0, 0, 0, 0, nullptr}};                                                       \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap,            \
                                          &_messageEntries[0]};                        \
    return &messageMap;                                                                \
  }

class MFC_API CObject {
 public:
  virtual ~CObject();
};

class MFC_API CCmdTarget : public CObject {
 public:
  static const AFX_MSGMAP* GetThisMessageMap();  // the root: no entries, no base
  virtual const AFX_MSGMAP* GetMessageMap() const;
};

// Per-module state: which module's instance, resources and application object are current.
struct AFX_MODULE_STATE {
  HINSTANCE m_hCurrentInstanceHandle = nullptr;
  HINSTANCE m_hCurrentResourceHandle = nullptr;
  CWinApp* m_pCurrentWinApp = nullptr;
};

// The module state of the module this code is linked into (each regular DLL has its own).
AFX_MODULE_STATE* AfxGetStaticModuleState();
// The module state in effect on this thread; the program's own until a DLL switches to its own.
MFC_API AFX_MODULE_STATE* AfxGetModuleState();
// Makes `state` current and answers the one it replaces.
MFC_API AFX_MODULE_STATE* AfxSetModuleState(AFX_MODULE_STATE* state);

// Switches to a module's state for the life of the object and restores the previous one.
class AFX_MAINTAIN_STATE2 {
 public:
  explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* state) : m_previous(AfxSetModuleState(state)) {}
  ~AFX_MAINTAIN_STATE2() { AfxSetModuleState(m_previous); }
  AFX_MAINTAIN_STATE2(const AFX_MAINTAIN_STATE2&) = delete;
  AFX_MAINTAIN_STATE2& operator=(const AFX_MAINTAIN_STATE2&) = delete;

 private:
  AFX_MODULE_STATE* m_previous;
};
#define AFX_MANAGE_STATE(state) AFX_MAINTAIN_STATE2 _ctlState(state)

MFC_API HINSTANCE AfxGetInstanceHandle();
MFC_API HINSTANCE AfxGetResourceHandle();
MFC_API CWinApp* AfxGetApp();

// The application object of a regular DLL. Constructing it makes it its module's application;
// the module's start-up runs InitInstance on load (FALSE: ExitInstance, and the load fails) and
// ExitInstance on unload.
class MFC_API CWinApp : public CCmdTarget {
 public:
  explicit CWinApp(LPCTSTR appName = nullptr) : m_pszAppName(appName) {
    AfxGetStaticModuleState()->m_pCurrentWinApp = this;
  }
  ~CWinApp() override;
  virtual BOOL InitInstance();
  virtual int ExitInstance();

  LPCTSTR m_pszAppName;  // caption of the application's message boxes; null: the module's file stem
  HINSTANCE m_hInstance = nullptr;

  static const AFX_MSGMAP* GetThisMessageMap();
  const AFX_MSGMAP* GetMessageMap() const override;
};

// Shows a message box (never blocks; see MessageBoxW) captioned with the current application's
// name, and answers the button.
MFC_API int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);

// The subset of the class library that the plug-in uses: module state, the regular-DLL
// application object, message maps, message boxes, and (through the headers included at the end)
// texts, windows, dialogs, controls and data exchange. Headless: nothing here waits for a person.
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

// Marks a message-map handler.
#define afx_msg

// Message maps: a class's table of handlers, chained to its base's table.
typedef void (CCmdTarget::*AFX_PMSG)();
struct AFX_MSGMAP_ENTRY {
  UINT nMessage;   // WM_COMMAND, WM_NOTIFY or the window message
  UINT nCode;      // the notification code (0 for window messages and commands)
  UINT nID;        // first control id
  UINT nLastID;    // last control id
  UINT_PTR nSig;   // AfxSig: how pfn is called; 0 ends the table
  AFX_PMSG pfn;
};

// How a handler is called; the entry macros below give each its signature.
enum AfxSig : UINT_PTR {
  AfxSig_end = 0,
  AfxSig_vv,         // void ()                        commands and control notifications
  AfxSig_vw,         // void (UINT id)                 a notification of a range of controls
  AfxSig_vNMHDRpl,   // void (NMHDR*, LRESULT*)        WM_NOTIFY
  AfxSig_vwNMHDRpl,  // void (UINT id, NMHDR*, LRESULT*)  WM_NOTIFY of a range of controls
  AfxSig_bHELPINFO,  // BOOL (HELPINFO*)               WM_HELP
  AfxSig_vOWNER,     // void (int id, LPDRAWITEMSTRUCT)  WM_DRAWITEM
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
    using ThisClass [[maybe_unused]] = theClass;                                       \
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
  // Runs the first handler of the map chain for command or notification `nCode` of control
  // `nID`: the low word of nCode is the notification, the high word WM_NOTIFY for a WM_NOTIFY
  // entry (pExtra: the NMHDR* and LRESULT* of the notification, see AFX_NOTIFY), else 0 for
  // WM_COMMAND. TRUE when a handler ran. pHandlerInfo is not used (null).
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);
};

// What OnCmdMsg takes as pExtra for a WM_NOTIFY entry.
struct AFX_NOTIFY {
  LRESULT* pResult;
  NMHDR* pNMHDR;
};

// A handler's member pointer as the map keeps it: each signature converts to the map's one type
// and is converted back, by its AfxSig, before the call.
template <typename Handler>
AFX_PMSG AfxMsgFn(Handler handler) {
  static_assert(sizeof(Handler) == sizeof(AFX_PMSG));
  AFX_PMSG stored;
  __builtin_memcpy(&stored, &handler, sizeof stored);
  return stored;
}

// Message-map entries. Commands and control notifications (WM_COMMAND) of buttons, combo boxes
// and edit fields; a command entry also takes a button's click (BN_CLICKED is 0).
#define ON_COMMAND(id, memberFxn) \
  {WM_COMMAND, 0, (WORD)(id), (WORD)(id), AfxSig_vv, AfxMsgFn(static_cast<void (CCmdTarget::*)()>(memberFxn))},
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
  {WM_COMMAND, (WORD)(wNotifyCode), (WORD)(id), (WORD)(id), AfxSig_vv, AfxMsgFn(static_cast<void (CCmdTarget::*)()>(memberFxn))},
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)                          \
  {WM_COMMAND, (WORD)(wNotifyCode), (WORD)(id), (WORD)(idLast), AfxSig_vw,              \
   AfxMsgFn(static_cast<void (CCmdTarget::*)(UINT)>(memberFxn))},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
// WM_NOTIFY notifications (sliders' NM_CUSTOMDRAW, NM_RELEASEDCAPTURE, NM_OUTOFMEMORY...).
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                            \
  {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(id), AfxSig_vNMHDRpl,         \
   AfxMsgFn(static_cast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(memberFxn))},
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                              \
  {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(idLast), AfxSig_vwNMHDRpl,    \
   AfxMsgFn(static_cast<void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(memberFxn))},
// Window messages, handled by the CWnd members of the same name.
#define ON_WM_HELPINFO() \
  {WM_HELP, 0, 0, 0, AfxSig_bHELPINFO, AfxMsgFn(static_cast<BOOL (CWnd::*)(HELPINFO*)>(&ThisClass::OnHelpInfo))},
#define ON_WM_DRAWITEM()                       \
  {WM_DRAWITEM, 0, 0, 0, AfxSig_vOWNER,        \
   AfxMsgFn(static_cast<void (CWnd::*)(int, LPDRAWITEMSTRUCT)>(&ThisClass::OnDrawItem))},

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

// Device contexts and drawing objects; the library loader.
#include <afx_gdi.h>
#include <afx_library.h>

// Texts, windows, dialogs, controls and data exchange.
#include <afx_string.h>
#include <afx_wnd.h>
#include <afx_dialog.h>
#include <afx_controls.h>
#include <afx_ddx.h>

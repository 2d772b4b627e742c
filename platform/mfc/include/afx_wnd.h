// CWnd: a class-library object over a window of the window table, and the routing of the
// window's messages through the message maps. Included by afxwin.h; include that.
//
// Windows made by the class library (dialogs) send every message to their object's WindowProc.
// Controls keep their behaviour in the window table: an object attached to a control
// (SubclassDlgItem, DDX_Control) receives the messages its parent reflects to it (WM_DRAWITEM as
// DrawItem), while the messages sent to the control itself go straight to the control.
#pragma once

class CDC;  // device contexts (afx_gdi.h)
class CDataExchange;
class CString;
struct CCreateContext {};  // creation context of frame windows; the dialogs take none
typedef CREATESTRUCTW CREATESTRUCT;

class MFC_API CWnd : public CCmdTarget {
 public:
  CWnd() = default;
  // Detaches the object from its window; a live window that the object made or subclassed is
  // destroyed with it.
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;
  operator HWND() const { return m_hWnd; }
  // The window, null when the object has none.
  HWND GetSafeHwnd() const;

  // Ties the object to `window` as its permanent object (FALSE when either is taken already).
  BOOL Attach(HWND window);
  HWND Detach();
  // The permanent object of `window`, else a temporary object that the library owns and deletes
  // once the window is gone (do not keep it past the handler that asked); null for null.
  static CWnd* FromHandle(HWND window);
  // The permanent object of `window`, null when it has none.
  static CWnd* FromHandlePermanent(HWND window);
  // Attaches the object to a live control so that its parent's reflected messages reach it.
  BOOL SubclassWindow(HWND window);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();

  // Makes a window of class `className`; a child takes `id` as its control id. Calls
  // PreCreateWindow first (FALSE from it fails the creation).
  virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                      CCreateContext* context = nullptr);
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  virtual BOOL DestroyWindow();

  CWnd* GetDlgItem(int id) const;
  void GetDlgItem(int id, HWND* window) const;
  int GetDlgCtrlID() const;
  CWnd* GetParent() const;
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;
  void UpdateWindow();

  // Texts; setting one raises the control's own notifications (EN_UPDATE...) before it returns.
  void SetWindowText(LPCTSTR text);
  int GetWindowText(LPTSTR text, int maxCount) const;
  void GetWindowText(CString& text) const;
  int GetWindowTextLength() const;
  void SetDlgItemText(int id, LPCTSTR text);
  int GetDlgItemText(int id, CString& text) const;
  void CheckDlgButton(int id, UINT check);
  UINT IsDlgButtonChecked(int id) const;
  // Checks `check` and unchecks the other buttons from `first` to `last` (no notification).
  void CheckRadioButton(int first, int last, int check);

  // A message box owned by this window; a null caption gives the application's name.
  int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = MB_OK);

  // Data exchange between the controls and the members: FALSE loads the controls, TRUE saves and
  // validates them. Control notifications to this window are ignored meanwhile. A failed
  // validation has shown its message; the answer is then FALSE.
  BOOL UpdateData(BOOL saveAndValidate = TRUE);

  // Device contexts of the window (defined with the device contexts, afx_gdi.h).
  CDC* GetDC();
  int ReleaseDC(CDC* dc);

  // Message handling: WindowProc runs OnWndMsg and, when nothing handled the message,
  // DefWindowProc. OnWndMsg sends WM_COMMAND to OnCommand, WM_NOTIFY to OnNotify, other messages
  // to the first entry of the map chain, and WM_DRAWITEM and WM_HELP without an entry to
  // OnDrawItem and OnHelpInfo below.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // The window's own default handling: WM_HELP goes on to the parent (or owner); anything else is
  // left to the window table (answers 0).
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // A command or control notification through the map chain (OnCmdMsg).
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  // A WM_NOTIFY notification through the map chain; *result is the notification's answer.
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  // A message that the parent reflects to this control (WM_DRAWITEM); FALSE when not taken.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual void DoDataExchange(CDataExchange* dx);
  // Called after the window is gone (WM_NCDESTROY) and the object detached.
  virtual void PostNcDestroy();
  // Runs the default handling of the message being handled now.
  LRESULT Default();

  // WM_HELP without a handler of its own: goes on to the parent (Default).
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  // WM_DRAWITEM: reflected to the control's permanent object (its DrawItem), else Default.
  afx_msg void OnDrawItem(int idCtl, LPDRAWITEMSTRUCT draw);

  static const AFX_MSGMAP* GetThisMessageMap();
  const AFX_MSGMAP* GetMessageMap() const override;

  // The module state in effect when the object took its window; its messages run in it.
  AFX_MODULE_STATE* m_pModuleState = nullptr;

 protected:
  bool m_bOwnsWindow = false;  // made or subclassed by the object: destroyed with it
};

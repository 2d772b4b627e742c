// CDialog: modal and modeless dialogs from the dialog templates of the current resource module.
// Included by afxwin.h; include that.
#pragma once

class MFC_API CDialog : public CWnd {
 public:
  CDialog() = default;
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  ~CDialog() override;

  // Runs the dialog modally: makes it from its template in AfxGetResourceHandle() (the parent, when
  // there is one, is disabled meanwhile), runs OnInitDialog, then plays the user's actions queued
  // for the template (mfc_stub/state.h) until the dialog ends, and destroys it. Answers what
  // EndDialog gave, IDCANCEL when the actions ran out with the dialog still open, -1 when the
  // dialog could not be made (or OnInitDialog's data exchange failed).
  virtual INT_PTR DoModal();
  // Makes the dialog modeless under `parent` and runs OnInitDialog; FALSE when it could not be made.
  virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
  using CWnd::Create;
  // Ends a modal run with `result` (after the current message); a modeless dialog keeps its window.
  void EndDialog(int result);

  // WM_INITDIALOG: loads the controls (UpdateData(FALSE)); answers TRUE.
  virtual BOOL OnInitDialog();
  // The OK button, Enter: saves and validates (UpdateData(TRUE)) and ends with IDOK when that
  // succeeded.
  virtual void OnOK();
  // The Cancel button, Escape, the close box: ends with IDCANCEL.
  virtual void OnCancel();

  // WM_INITDIALOG to OnInitDialog, WM_CLOSE to IDCANCEL, the rest as a window's.
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  UINT m_nIDHelp = 0;                  // the template id
  LPCTSTR m_lpszTemplateName = nullptr;  // MAKEINTRESOURCEW of the template id
  CWnd* m_pParentWnd = nullptr;

 protected:
  int m_nModalResult = -1;
  bool m_bContinueModal = false;  // a modal run is on and EndDialog has not been called

  DECLARE_MESSAGE_MAP()
};

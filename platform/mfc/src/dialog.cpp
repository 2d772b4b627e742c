// CDialog: construction, modeless creation, the end of a run, and the default handlers of
// WM_INITDIALOG, OK, Cancel and the close box.
#include <afxwin.h>

#include "window_map.h"

// Only IDOK and IDCANCEL get handlers here, routed to OnOK and OnCancel. Every other command goes
// on to CWnd's map.
BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, &CDialog::OnOK)
  ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_nIDHelp(templateId), m_lpszTemplateName(MAKEINTRESOURCEW(templateId)), m_pParentWnd(parent) {}

CDialog::~CDialog() = default;

// The template id serves as both the help id and the resource name. The object is made pending
// only while the dialog is created, so that dialog_procedure binds it to the new window on the
// first message. The earlier pending object is put back after the call.
BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  m_nIDHelp = templateId;
  m_lpszTemplateName = MAKEINTRESOURCEW(templateId);
  m_pParentWnd = parent;
  CWnd* previous = mfc_windows::set_pending(this);
  const HWND window = CreateDialogParamW(AfxGetResourceHandle(), m_lpszTemplateName, mfc_windows::safe_hwnd(parent),
                                         &mfc_windows::dialog_procedure, 0);
  mfc_windows::set_pending(previous);
  if (!window) return FALSE;
  // The object owns the window only once the window exists.
  m_bOwnsWindow = true;
  return TRUE;
}

// Nothing is destroyed here. DoModal's loop sees m_bContinueModal cleared and stops playing
// actions, and it returns m_nModalResult.
void CDialog::EndDialog(int result) {
  m_nModalResult = result;
  m_bContinueModal = false;
}

BOOL CDialog::OnInitDialog() {
  // UpdateData(FALSE) fills the controls from the members. If that fails, the run ends with -1.
  if (!UpdateData(FALSE)) {
    EndDialog(-1);
    return FALSE;
  }
  return TRUE;
}

void CDialog::OnOK() {
  // When validation fails, the dialog stays open and no result is set.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_INITDIALOG:
      *result = OnInitDialog();
      // The handler's BOOL becomes the dialog procedure's answer to WM_INITDIALOG.
      return TRUE;
    case WM_CLOSE:
      // As the dialog manager does: the close box is Cancel.
      *result = SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, IDCANCEL)));
      return TRUE;
    default:
      // Every other message goes to CWnd's handling.
      return CWnd::OnWndMsg(message, wParam, lParam, result);
  }
}

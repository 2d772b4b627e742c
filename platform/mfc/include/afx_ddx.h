// Dialog data exchange: CDataExchange and the DDX_/DDV_ routines, run by CWnd::UpdateData in
// the order DoDataExchange calls them. Included by afxwin.h; include that.
#pragma once

// Thrown by CDataExchange::Fail; UpdateData catches it and answers FALSE.
class MFC_API CException : public CObject {
 public:
  ~CException() override;
};
class MFC_API CUserException : public CException {
 public:
  ~CUserException() override;
};

class MFC_API CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate);

  BOOL m_bSaveAndValidate;  // TRUE: controls to members, with validation; FALSE: members to controls
  CWnd* m_pDlgWnd;

  // The control `id` of the dialog, remembered as the last one for validation and for Fail. A
  // dialog without that control is a fault of the program: it aborts, as the library asserts.
  HWND PrepareCtrl(int id);
  // The same for an edit field, whose text the following DDV_ routine checks.
  HWND PrepareEditCtrl(int id);
  // Stops the exchange: UpdateData answers FALSE. The message has been shown by the caller.
  [[noreturn]] void Fail();

  HWND m_hWndLastControl = nullptr;
  BOOL m_bEditLastControl = FALSE;
  int m_idLastControl = 0;
};

// A check box or radio button and its state (BST_UNCHECKED, BST_CHECKED).
MFC_API void DDX_Check(CDataExchange* dx, int id, int& value);
// A combo box and its text. Loading selects the first item that begins with the text (no match:
// sets the text of a drop-down's edit, a drop-down list is left); saving takes the box's text,
// the selected item's for a drop-down list (empty without a selection).
MFC_API void DDX_CBString(CDataExchange* dx, int id, CString& value);
// An edit field and its text, or its number in decimal (saving a text that is no number shows
// "Please enter an integer." and fails).
MFC_API void DDX_Text(CDataExchange* dx, int id, CString& value);
MFC_API void DDX_Text(CDataExchange* dx, int id, int& value);
// Binds `control` to the dialog's control `id` the first time (SubclassWindow).
MFC_API void DDX_Control(CDataExchange* dx, int id, CWnd& control);
// After DDX_Text of an edit field: loading sets the typing limit to `maxChars`; saving a longer
// text shows "Enter no more than <maxChars> characters." and fails.
MFC_API void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars);

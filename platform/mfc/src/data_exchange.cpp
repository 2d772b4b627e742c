// Dialog data exchange: UpdateData, CDataExchange and the DDX_/DDV_ routines, with the library's
// messages for a failed validation.
#include <afxwin.h>
#include <win32_stub/state.h>

#include <climits>
#include <cwctype>
#include <optional>
#include <string>

#include "window_map.h"

CException::~CException() = default;
CUserException::~CUserException() = default;

namespace {

// Holds back the control notifications of `window` for the life of the object.
class Notify_Lockout {
 public:
  explicit Notify_Lockout(HWND window) : m_previous(mfc_windows::set_notify_lockout(window)) {}
  ~Notify_Lockout() { mfc_windows::set_notify_lockout(m_previous); }
  Notify_Lockout(const Notify_Lockout&) = delete;
  Notify_Lockout& operator=(const Notify_Lockout&) = delete;

 private:
  HWND m_previous;
};

// Sets a control's text only when it differs, as the library does to spare the control a
// needless change (and its notifications).
void set_text_if_changed(HWND control, const CString& value) {
  CString current;
  CWnd::FromHandle(control)->GetWindowText(current);
  if (current != value) SetWindowTextW(control, value);
}

// A decimal number as the library reads it: blanks, an optional sign, digits, blanks; nothing
// else, and within the range of an int.
std::optional<int> parse_int(const wchar_t* text) {
  while (std::iswspace(static_cast<wint_t>(*text))) ++text;
  const bool negative = *text == L'-';
  if (*text == L'-' || *text == L'+') ++text;
  if (!std::iswdigit(static_cast<wint_t>(*text))) return std::nullopt;
  long long value = 0;
  for (; *text >= L'0' && *text <= L'9'; ++text) {
    value = value * 10 + (*text - L'0');
    if (value > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
  }
  while (std::iswspace(static_cast<wint_t>(*text))) ++text;
  if (*text != L'\0') return std::nullopt;
  if (negative) value = -value;
  if (value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
  CDataExchange exchange(this, saveAndValidate);
  const Notify_Lockout lockout(m_hWnd);
  try {
    DoDataExchange(&exchange);
  } catch (const CUserException&) {
    return FALSE;
  }
  return TRUE;
}

CDataExchange::CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

HWND CDataExchange::PrepareCtrl(int id) {
  const HWND control = GetDlgItem(mfc_windows::safe_hwnd(m_pDlgWnd), id);
  if (!control) mfc_windows::fail_assertion("data exchange with control " + std::to_string(id) + " that the dialog lacks");
  m_hWndLastControl = control;
  m_idLastControl = id;
  m_bEditLastControl = FALSE;
  return control;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
  const HWND control = PrepareCtrl(id);
  m_bEditLastControl = TRUE;
  return control;
}

void CDataExchange::Fail() {
  // The library puts the user back into the offending field with its text selected.
  if (m_bSaveAndValidate && m_bEditLastControl && IsWindow(m_hWndLastControl)) {
    SendMessageW(m_hWndLastControl, EM_SETSEL, 0, -1);
  }
  throw CUserException();
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
  const HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) {
    value = static_cast<int>(SendMessageW(control, BM_GETCHECK, 0, 0));
    return;
  }
  if (value < 0 || value > 2) value = 0;  // the library's answer to a state no box has
  SendMessageW(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_CBString(CDataExchange* dx, int id, CString& value) {
  const HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) {
    CWnd::FromHandle(control)->GetWindowText(value);
    return;
  }
  if (SendMessageW(control, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(value))) ==
      CB_ERR) {
    set_text_if_changed(control, value);  // a drop-down list keeps its selection
  }
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
  const HWND control = dx->PrepareEditCtrl(id);
  if (dx->m_bSaveAndValidate) {
    CWnd::FromHandle(control)->GetWindowText(value);
  } else {
    set_text_if_changed(control, value);
  }
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
  const HWND control = dx->PrepareEditCtrl(id);
  if (!dx->m_bSaveAndValidate) {
    CString text;
    text.Format(L"%d", value);
    set_text_if_changed(control, text);
    return;
  }
  CString text;
  CWnd::FromHandle(control)->GetWindowText(text);
  const std::optional<int> number = parse_int(text);
  if (!number) {
    AfxMessageBox(L"Please enter an integer.", MB_ICONEXCLAMATION);
    dx->Fail();
  }
  value = *number;
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  if (control.m_hWnd) return;
  const HWND window = dx->PrepareCtrl(id);
  if (!control.SubclassWindow(window)) {
    mfc_windows::fail_assertion("data exchange: control " + std::to_string(id) + " is bound to another object");
  }
}

void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars) {
  if (dx->m_bSaveAndValidate && value.GetLength() > maxChars) {
    CString prompt;
    prompt.Format(L"Enter no more than %d characters.", maxChars);
    AfxMessageBox(prompt, MB_ICONEXCLAMATION);
    dx->Fail();
  }
  if (dx->m_idLastControl != 0 && dx->m_bEditLastControl) {
    SendMessageW(dx->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(maxChars), 0);
  }
}

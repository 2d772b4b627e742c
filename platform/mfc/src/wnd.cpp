// CWnd: the object's window, its lookups, texts, check marks, enabling and message boxes.
#include <afxwin.h>

#include <vector>

#include <win32_stub/state.h>

#include "app_caption.h"
#include "window_map.h"

CWnd::~CWnd() {
  // Only the permanent object of the window tears it down; a temporary object from FromHandle, or
  // one already detached, returns without touching the window.
  if (!m_hWnd || mfc_windows::permanent(m_hWnd) != this) return;
  const HWND window = m_hWnd;
  // Windows made by Create or taken by SubclassWindow are owned and destroyed here, while a window
  // merely attached is left alive and only forgotten.
  if (m_bOwnsWindow && IsWindow(window)) ::DestroyWindow(window);
  mfc_windows::detach(window);
  m_hWnd = nullptr;
}

HWND CWnd::GetSafeHwnd() const { return m_hWnd; }

// Fails when the window already has a permanent object or this object is already taken, as attach
// reports; the window is not marked as owned.
BOOL CWnd::Attach(HWND window) { return mfc_windows::attach(window, this) ? TRUE : FALSE; }

HWND CWnd::Detach() {
  const HWND window = m_hWnd;
  // The map entry is removed only when this object is the permanent one, so detaching a temporary
  // object leaves the real owner's entry intact; ownership is cleared so the returned window stays
  // alive for the caller.
  if (window && mfc_windows::permanent(window) == this) mfc_windows::detach(window);
  m_hWnd = nullptr;
  m_bOwnsWindow = false;
  return window;
}

CWnd* CWnd::FromHandle(HWND window) {
  if (!window) return nullptr;
  // The permanent object wins; otherwise a temporary one is answered, which forget_dead_windows
  // deletes once the window is gone, so callers must not keep it past that.
  if (CWnd* object = mfc_windows::permanent(window)) return object;
  return mfc_windows::temporary(window);
}

CWnd* CWnd::FromHandlePermanent(HWND window) { return mfc_windows::permanent(window); }

BOOL CWnd::SubclassWindow(HWND window) {
  if (!IsWindow(window) || !Attach(window)) return FALSE;
  // Unlike Attach, the window becomes owned, so this object's destructor destroys it.
  m_bOwnsWindow = true;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  // A null parent gives a null parent handle, and a missing control answers FALSE without
  // attaching anything.
  const HWND control = ::GetDlgItem(mfc_windows::safe_hwnd(parent), static_cast<int>(id));
  return control ? SubclassWindow(control) : FALSE;
}

HWND CWnd::UnsubclassWindow() { return Detach(); }

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  CCreateContext*) {
  // The rectangle becomes position and size for PreCreateWindow to adjust: rect {10, 20, 110, 70}
  // gives x 10, y 20, cx 100, cy 50.
  CREATESTRUCT cs{};
  cs.hInstance = AfxGetInstanceHandle();
  cs.hMenu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id));
  cs.hwndParent = mfc_windows::safe_hwnd(parent);
  cs.x = rect.left;
  cs.y = rect.top;
  cs.cx = rect.right - rect.left;
  cs.cy = rect.bottom - rect.top;
  cs.style = static_cast<LONG>(style);
  cs.lpszName = windowName;
  cs.lpszClass = className;
  if (!PreCreateWindow(cs)) return FALSE;
  // The id goes in the menu slot only for WS_CHILD styles, where it is the control id; a top-level
  // window gets no menu.
  const HWND window = CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                      cs.cx, cs.cy, cs.hwndParent, (cs.style & WS_CHILD) ? cs.hMenu : nullptr,
                                      cs.hInstance, cs.lpCreateParams);
  if (!window) return FALSE;
  // A window that cannot be tied to this object is destroyed, so none is left without an object.
  if (!Attach(window)) {
    ::DestroyWindow(window);
    return FALSE;
  }
  m_bOwnsWindow = true;
  return TRUE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  const BOOL done = ::DestroyWindow(m_hWnd);
  // The map is swept afterwards, so objects of this window and of children destroyed with it lose
  // their entries.
  mfc_windows::forget_dead_windows();
  return done;
}

CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }

void CWnd::GetDlgItem(int id, HWND* window) const { *window = ::GetDlgItem(m_hWnd, id); }

int CWnd::GetDlgCtrlID() const {
  const std::optional<win32_stub::WindowInfo> info = win32_stub::window_info(m_hWnd);
  // Answers 0 when the stub has no record of the window, a null handle included.
  return info ? info->id : 0;
}

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessageW(::GetDlgItem(m_hWnd, id), message, wParam, lParam);
}

BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

void CWnd::SetWindowText(LPCTSTR text) { ::SetWindowTextW(m_hWnd, text); }

int CWnd::GetWindowText(LPTSTR text, int maxCount) const { return ::GetWindowTextW(m_hWnd, text, maxCount); }

void CWnd::GetWindowText(CString& text) const {
  const int length = ::GetWindowTextLengthW(m_hWnd);
  // One slot more than the length for the terminator; a zero or negative length still gets that
  // one slot, so an empty text gives an empty CString.
  std::vector<wchar_t> buffer(static_cast<size_t>(length > 0 ? length : 0) + 1);
  const int copied = ::GetWindowTextW(m_hWnd, buffer.data(), static_cast<int>(buffer.size()));
  // The count actually copied sets the length, not the length asked for earlier.
  text = CString(buffer.data(), copied);
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }

void CWnd::SetDlgItemText(int id, LPCTSTR text) { ::SetDlgItemTextW(m_hWnd, id, text); }

int CWnd::GetDlgItemText(int id, CString& text) const {
  // Emptied first, so a missing control answers 0 and an empty string.
  text.Empty();
  const HWND control = ::GetDlgItem(m_hWnd, id);
  if (control) FromHandle(control)->GetWindowText(text);
  return text.GetLength();
}

void CWnd::CheckDlgButton(int id, UINT check) { SendDlgItemMessage(id, BM_SETCHECK, check); }

UINT CWnd::IsDlgButtonChecked(int id) const { return static_cast<UINT>(SendDlgItemMessage(id, BM_GETCHECK)); }

void CWnd::CheckRadioButton(int first, int last, int check) {
  // Missing controls in the range are skipped, and a `check` outside it unchecks every button
  // present; with 100 to 102 and check 101, 100 and 102 are unchecked and 101 checked.
  for (int id = first; id <= last; ++id) {
    if (::GetDlgItem(m_hWnd, id)) CheckDlgButton(id, id == check ? BST_CHECKED : BST_UNCHECKED);
  }
}

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type) {
  // A null caption falls back to the application's caption.
  const std::wstring title = caption ? caption : mfc_app::application_caption();
  return MessageBoxW(GetSafeHwnd(), text, title.c_str(), type);
}

void CWnd::DoDataExchange(CDataExchange*) {}

void CWnd::PostNcDestroy() {}

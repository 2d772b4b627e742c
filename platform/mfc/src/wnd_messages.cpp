// CWnd's message handling: the message map for window messages, commands and notifications
// (with the data-exchange lockout), reflection to controls, help passed on, the default.
#include <afxwin.h>

#include "message_map.h"
#include "window_map.h"

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The handle is copied because the WM_NCDESTROY step below clears m_hWnd.
  const HWND window = m_hWnd;
  // Makes this message current so Default, called from a handler, can hand it to DefWindowProc;
  // the previous one comes back on return, so nested sends keep their own.
  mfc_windows::Handling handling({window, message, wParam, lParam});
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  // On the last message the object forgets its window after every handler ran; nothing touches the
  // object after PostNcDestroy, since it may delete it.
  if (message == WM_NCDESTROY && window && mfc_windows::permanent(window) == this) {
    mfc_windows::detach(window);
    m_hWnd = nullptr;
    m_bOwnsWindow = false;
    PostNcDestroy();  // may delete the object
  }
  return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  *result = 0;
  switch (message) {
    case WM_COMMAND:
      // A handled command answers 1; an unhandled one falls back to DefWindowProc in WindowProc.
      if (!OnCommand(wParam, lParam)) return FALSE;
      *result = 1;
      return TRUE;
    case WM_NOTIFY:
      return OnNotify(wParam, lParam, result);
    default:
      break;
  }
  // Other messages are looked up by message alone, and only the help and owner-draw signatures are
  // dispatched from the map.
  const AFX_MSGMAP_ENTRY* entry = mfc_maps::find_entry(*this, message, 0, 0);
  switch (entry ? entry->nSig : AfxSig_end) {
    case AfxSig_bHELPINFO:
      *result = (this->*mfc_maps::handler_of<BOOL (CWnd::*)(HELPINFO*)>(*entry))(reinterpret_cast<HELPINFO*>(lParam));
      return TRUE;
    case AfxSig_vOWNER:
      (this->*mfc_maps::handler_of<void (CWnd::*)(int, LPDRAWITEMSTRUCT)>(*entry))(
          static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
      *result = TRUE;
      return TRUE;
    default:
      break;
  }
  // Without an entry of their own these still get the library's handling.
  if (message == WM_HELP) {
    *result = OnHelpInfo(reinterpret_cast<HELPINFO*>(lParam));
    return TRUE;
  }
  if (message == WM_DRAWITEM) {
    OnDrawItem(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    *result = TRUE;
    return TRUE;
  }
  return FALSE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM, LPARAM lParam) {
  // Only WM_HELP has a default: it goes to the parent, so help climbs the parent chain until a
  // window handles it, answering FALSE when no parent is left; every other message answers 0.
  if (message == WM_HELP) {
    const HWND parent = ::GetParent(m_hWnd);
    return parent ? ::SendMessageW(parent, WM_HELP, 0, lParam) : FALSE;
  }
  return 0;
}

LRESULT CWnd::Default() {
  const mfc_windows::Current_Message* current = mfc_windows::current_message();
  // Answers 0 outside any handled message, or when the current message belongs to another window,
  // as for a handler of one window called while another window's message runs.
  if (!current || current->window != m_hWnd) return 0;
  return DefWindowProc(current->message, current->wParam, current->lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const HWND control = reinterpret_cast<HWND>(lParam);
  int code = HIWORD(wParam);
  // The lockout applies only to messages from controls, so commands without a control still reach
  // the map during data exchange.
  if (control) {
    if (mfc_windows::notify_lockout() == m_hWnd) return TRUE;  // data exchange runs: ignored
  } else {
    code = 0;  // a command without a control (Enter, Escape, a program's own)
  }
  return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  // A null header answers FALSE, so the message counts as unhandled.
  if (!header) return FALSE;
  if (mfc_windows::notify_lockout() == m_hWnd) return TRUE;  // data exchange runs: ignored
  AFX_NOTIFY notify{result, header};
  // The notification code goes in the low word and WM_NOTIFY (0x4E) in the high word: code 0xFFFE
  // gives 0x004EFFFE.
  return OnCmdMsg(static_cast<UINT>(header->idFrom), static_cast<int>(MAKELONG(header->code, WM_NOTIFY)), &notify,
                  nullptr);
}

// The base class declines every reflected message.
BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

// Without an override, help goes through Default to DefWindowProc, which sends WM_HELP to the
// parent.
BOOL CWnd::OnHelpInfo(HELPINFO*) { return static_cast<BOOL>(Default()); }

void CWnd::OnDrawItem(int idCtl, LPDRAWITEMSTRUCT draw) {
  if (draw) {
    // Owner-draw is first offered to the control's own permanent object; when it has none or
    // declines, Default passes the message on.
    if (CWnd* control = FromHandlePermanent(draw->hwndItem)) {
      LRESULT result = 0;
      if (control->OnChildNotify(WM_DRAWITEM, static_cast<WPARAM>(idCtl), reinterpret_cast<LPARAM>(draw), &result)) return;
    }
  }
  Default();
}

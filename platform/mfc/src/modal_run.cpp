// CDialog::DoModal: the dialog from its template, then the user's queued actions played until the
// dialog ends, and the run recorded.
#include <afxwin.h>
#include <commctrl.h>
#include <mfc_stub/state.h>
#include <win32_stub/state.h>

#include <cwctype>
#include <string>
#include <string_view>

#include "action_queue.h"
#include "window_map.h"

namespace {

using mfc_stub::User_Action;

// These names appear in the failure messages. "?" covers values outside the listed kinds.
const char* kind_name(User_Action::Kind kind) {
  switch (kind) {
    case User_Action::Kind::click: return "click";
    case User_Action::Kind::check: return "check";
    case User_Action::Kind::uncheck: return "uncheck";
    case User_Action::Kind::select: return "select";
    case User_Action::Kind::type: return "type";
    case User_Action::Kind::drag_slider: return "drag_slider";
    case User_Action::Kind::release_slider: return "release_slider";
    case User_Action::Kind::close_up: return "close_up";
    case User_Action::Kind::ok: return "ok";
    case User_Action::Kind::cancel: return "cancel";
    case User_Action::Kind::escape: return "escape";
    case User_Action::Kind::help_key: return "help_key";
    case User_Action::Kind::inspect: return "inspect";
  }
  return "?";
}

// Class names are compared case-insensitively, one character at a time. Names of different lengths
// never match.
bool same_class(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i]))) return false;
  }
  return true;
}

// fail_assertion aborts, so this call never returns. An example message is "dialog 101: action
// click on control 1001 that the dialog lacks".
[[noreturn]] void refuse(UINT templateId, const User_Action& action, int id, const char* why) {
  mfc_windows::fail_assertion("dialog " + std::to_string(templateId) + ": action " + kind_name(action.kind) +
                              " on control " + std::to_string(id) + " " + why);
}

// The control `id` of the dialog, which a user can reach: it exists, is visible and enabled, and
// is of class `className`. Anything else aborts the test.
HWND reachable_control(HWND dialog, UINT templateId, const User_Action& action, int id, const wchar_t* className) {
  // The checks run in order: existence, then class, then enabled and visible. The first one that
  // fails names the reason.
  const HWND control = GetDlgItem(dialog, id);
  if (!control) refuse(templateId, action, id, "that the dialog lacks");
  const std::optional<win32_stub::WindowInfo> info = win32_stub::window_info(control);
  if (!info || !same_class(info->className, className)) refuse(templateId, action, id, "of another kind");
  if (!info->enabled || !info->visible) refuse(templateId, action, id, "that is disabled or hidden");
  return control;
}

// A click on the dialog's button `id`, or the command `id` when the dialog has no such button
// (Enter for IDOK).
void press(HWND dialog, UINT templateId, const User_Action& action, int id) {
  // With no such button, the command is sent with a null control handle, as the keyboard's Enter
  // does for IDOK.
  if (!GetDlgItem(dialog, id)) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    return;
  }
  // A button that is present must be reachable and must accept the click.
  if (!win32_stub::click(reachable_control(dialog, templateId, action, id, L"Button"))) {
    refuse(templateId, action, id, "that takes no click");
  }
}

// Plays one action on the dialog as the window table's user actions make it.
void play(HWND dialog, UINT templateId, const User_Action& action) {
  using Kind = User_Action::Kind;
  const int id = action.id;
  switch (action.kind) {
    case Kind::click:
      if (!win32_stub::click(reachable_control(dialog, templateId, action, id, L"Button"))) {
        refuse(templateId, action, id, "that takes no click");
      }
      return;
    case Kind::check:
    case Kind::uncheck:
      // The same call sets the check mark for check and clears it for uncheck.
      if (!win32_stub::set_check(reachable_control(dialog, templateId, action, id, L"Button"), action.kind == Kind::check)) {
        refuse(templateId, action, id, "that takes no check mark");
      }
      return;
    case Kind::select:
      if (!win32_stub::select_combo_item(reachable_control(dialog, templateId, action, id, L"ComboBox"), action.value)) {
        // The failure message includes the index that the combo box lacked.
        refuse(templateId, action, id, ("that has no item " + std::to_string(action.value)).c_str());
      }
      return;
    case Kind::type:
      // Typing reports no failure; only the control is checked.
      win32_stub::type_text(reachable_control(dialog, templateId, action, id, L"Edit"), action.text);
      return;
    case Kind::drag_slider:
      win32_stub::drag_slider(reachable_control(dialog, templateId, action, id, TRACKBAR_CLASSW), action.value);
      return;
    case Kind::release_slider:
      win32_stub::release_slider(reachable_control(dialog, templateId, action, id, TRACKBAR_CLASSW));
      return;
    case Kind::close_up:
      win32_stub::close_up_combo(reachable_control(dialog, templateId, action, id, L"ComboBox"));
      return;
    case Kind::ok:
      press(dialog, templateId, action, IDOK);
      return;
    case Kind::cancel:
      press(dialog, templateId, action, IDCANCEL);
      return;
    case Kind::escape:
      // As the dialog manager turns the key into Cancel's command.
      SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
      return;
    case Kind::help_key: {
      // Help is asked for on the dialog window itself, as if the key were pressed with no control
      // in focus.
      HELPINFO info{};
      info.cbSize = sizeof info;
      info.iContextType = HELPINFO_WINDOW;
      info.hItemHandle = dialog;
      SendMessageW(dialog, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
      return;
    }
    case Kind::inspect:
      // Inspect lets a test examine the live dialog between actions. An empty callback does
      // nothing.
      if (action.look) action.look(dialog);
      return;
  }
}

}  // namespace

INT_PTR CDialog::DoModal() {
  const HWND parent = mfc_windows::safe_hwnd(m_pParentWnd);
  // The parent is disabled only when it was enabled. Only in that case is it enabled again at the
  // end.
  const bool disableParent = parent && ::IsWindowEnabled(parent);
  if (disableParent) ::EnableWindow(parent, FALSE);

  // -1 stays the result if creation fails or nothing sets one.
  m_nModalResult = -1;
  m_bContinueModal = true;
  // The object is pending only during creation, so that dialog_procedure binds it to the dialog's
  // first message.
  CWnd* previous = mfc_windows::set_pending(this);
  const HWND window = CreateDialogParamW(AfxGetResourceHandle(), m_lpszTemplateName, parent, &mfc_windows::dialog_procedure, 0);
  mfc_windows::set_pending(previous);

  // The run starts with result -1, no actions played and not run dry.
  mfc_stub::Modal_Run run{m_nIDHelp, -1, 0, false};
  if (window) {
    m_bOwnsWindow = true;
    // Queued actions are looked up by the template id.
    const std::optional<std::vector<User_Action>> actions = mfc_stub::detail::take_actions(m_nIDHelp);
    // The message loop paints the dialog as it shows it, and again between inputs.
    if (m_bContinueModal) win32_stub::paint_pending(window);
    if (actions) {
      for (const User_Action& action : *actions) {
        // Playing stops once an action, or OnInitDialog, has ended the dialog or destroyed its
        // window. Any remaining actions are left unplayed.
        if (!m_bContinueModal || !IsWindow(window)) break;
        play(window, m_nIDHelp, action);
        ++run.played;
        if (IsWindow(window)) win32_stub::paint_pending(window);
        mfc_windows::forget_dead_windows();  // what the message loop's idle time does
      }
    }
    // If the actions run out while the dialog is still open, the run counts as a Cancel. For
    // example, a queue holding only a "type" action ends with IDCANCEL and ranDry set.
    if (m_bContinueModal) {
      run.ranDry = true;
      m_nModalResult = IDCANCEL;
    }
    // The window is destroyed if it still exists. The dead-window sweep then clears the object's
    // m_hWnd.
    if (IsWindow(window)) ::DestroyWindow(window);
    mfc_windows::forget_dead_windows();
  }
  m_bContinueModal = false;
  if (disableParent) ::EnableWindow(parent, TRUE);
  // When creation failed, the recorded result is -1 with nothing played.
  run.result = m_nModalResult;
  mfc_stub::detail::record_run(run);
  return m_nModalResult;
}

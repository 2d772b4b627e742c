// Test state of the class-library stand-in: the user's actions that modal dialogs play, and the
// record of their modal runs. test_state::reset() forgets both (the queues and the record).
//
// An action on a control id that the dialog lacks, or one that the control refuses (disabled or
// hidden), is a fault of the test: it is printed on standard error and the process aborts, as a
// debug build's assertion does. The same for data exchange with an id the dialog lacks.
#pragma once

#include <afxwin.h>

#include <functional>
#include <string>
#include <vector>

namespace mfc_stub {

// One thing a user does in a modal dialog, played by CDialog::DoModal after OnInitDialog.
struct User_Action {
  enum class Kind { click, check, uncheck, select, type, drag_slider, release_slider, close_up,
                    ok, cancel, escape, help_key, inspect };
  Kind kind;
  int id = 0;                 // the control (not used by ok, cancel, escape, help_key, inspect)
  int value = 0;              // select: item index; drag_slider: position
  std::wstring text;          // type: the characters (L'\b' is backspace)
  std::function<void(HWND dialog)> look;  // inspect: called with the dialog window
};

// The actions, as the window table's user actions make them (win32_stub/state.h):
// a click on a button (BM_CLICK, then BN_CLICKED).
MFC_API User_Action click(int id);
// A click on a check box or radio button unless it is in that state already.
MFC_API User_Action check(int id);
MFC_API User_Action uncheck(int id);
// Item `index` of a combo box (CB_SETCURSEL, then CBN_SELCHANGE).
MFC_API User_Action select(int id, int index);
// Characters typed into an edit field (EN_UPDATE, EN_CHANGE for each).
MFC_API User_Action type(int id, std::wstring text);
// A drag of a slider's thumb to `position`, and its release.
MFC_API User_Action drag_slider(int id, int position);
MFC_API User_Action release_slider(int id);
// A combo box's list dropped down and closed up (CBN_DROPDOWN, CBN_CLOSEUP).
MFC_API User_Action close_up(int id);
// A click on the button IDOK (WM_COMMAND IDOK, as Enter, when the dialog has none); the same
// for IDCANCEL; Escape (WM_COMMAND IDCANCEL); F1 (WM_HELP to the dialog).
MFC_API User_Action ok();
MFC_API User_Action cancel();
MFC_API User_Action escape();
MFC_API User_Action help_key();
// Calls `look` with the dialog window, to look at the controls between actions.
MFC_API User_Action inspect(std::function<void(HWND dialog)> look);

// Queues actions for the next modal run of dialog template `templateId` (a nested dialog takes
// its own template's queue; several queues of one template are used one per run, in order).
MFC_API void queue_actions(UINT templateId, std::vector<User_Action> actions);

struct Modal_Run {
  UINT templateId;
  INT_PTR result;        // what DoModal answered
  size_t played;         // actions played
  bool ranDry;           // the queue ran out (or none was queued) with the dialog open: the run
                         // ended with IDCANCEL without calling OnCancel
};
MFC_API std::vector<Modal_Run> modal_runs();   // in the order the runs ended; reset forgets

}  // namespace mfc_stub

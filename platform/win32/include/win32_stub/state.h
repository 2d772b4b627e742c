// Test state of the Windows API stand-in: calls recorded and settings that a real system would
// take from its configuration. Failures and answers go through the shared test state:
//   "win32:LoadLibraryW"  failure; the subject is the path as given, the code the error that
//                         LoadLibraryW sets (0: ERROR_MOD_NOT_FOUND)
//   "win32:MessageBoxW"   queued answers: what the next message boxes answer (default: IDYES for
//                         MB_YESNO, else IDOK)
//   "win32:CreateFileW"   failure; the subject is the name as given, the code the error set
//                         (0: ERROR_ACCESS_DENIED); nothing is opened or created
//   "win32:DeleteFileW"   the same; nothing is removed
//   "win32:ReadFile"      the subject is the name the handle was opened by; the code is how many
//                         bytes the call reads at most (a short read, as at the end of the file)
//   "win32:WriteFile"     the same for a short write: the code is how many bytes go, and the call
//                         answers FALSE with ERROR_DISK_FULL
//   "win32:MoveFileExW"   failure; the subject is the old name as given, the code the error set
//                         (0: ERROR_ACCESS_DENIED); nothing is moved
//   "win32:CopyFileW"     failure before anything is read; the subject is the source name as given,
//                         the code the error set (0: ERROR_ACCESS_DENIED); nothing is written
//   "win32:SetFilePointer" the code is the error set (0: ERROR_INVALID_PARAMETER); the position
//                         stays
//   "win32:CreateDialogParamW"  failure: no dialog; the subject is the template id in decimal, the
//                         code the error that CreateDialogParamW sets (0: ERROR_NOT_ENOUGH_MEMORY)
//   "win32:CreateWindowExW" failure: no window; the subject is the class name, the code the error
//                         set (0: ERROR_NOT_ENOUGH_MEMORY)
// Windows are live objects: a reset keeps them and the active window.
// test_state::reset() forgets the message boxes, load attempts, drive roots, the current folder, the
// program's path and the path of the linked code; loaded modules stay loaded, open files stay open
// and registrations stay.
#pragma once

#include <test_state/test_state.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace win32_stub {

// The operation names of the stand-in's calls in the shared test state.
inline constexpr char kLoadLibraryW[] = "win32:LoadLibraryW";
inline constexpr char kMessageBoxW[] = "win32:MessageBoxW";
inline constexpr char kCreateFileW[] = "win32:CreateFileW";
inline constexpr char kDeleteFileW[] = "win32:DeleteFileW";
inline constexpr char kReadFile[] = "win32:ReadFile";
inline constexpr char kWriteFile[] = "win32:WriteFile";
inline constexpr char kSetFilePointer[] = "win32:SetFilePointer";
inline constexpr char kMoveFileExW[] = "win32:MoveFileExW";
inline constexpr char kCopyFileW[] = "win32:CopyFileW";
inline constexpr char kCreateDialogParamW[] = "win32:CreateDialogParamW";
inline constexpr char kCreateWindowExW[] = "win32:CreateWindowExW";

// A message box that MessageBoxW showed.
struct MessageBoxRecord {
  HWND owner;
  std::wstring text;     // empty for a null text
  std::wstring caption;  // "Error" for a null caption
  UINT type;
  int answer;            // what MessageBoxW answered
};

// One call of LoadLibraryW.
struct LoadAttempt {
  std::wstring path;  // as given (at most 4096 characters); empty for null
  bool loaded;
  DWORD error;         // ERROR_SUCCESS when loaded, else the last error it set
  std::string detail;  // the OS loader's message when it refused the file, else empty
};

// Message boxes in the order they were shown.
WIN32_API std::vector<MessageBoxRecord> message_boxes();

// LoadLibraryW calls in the order they were made.
WIN32_API std::vector<LoadAttempt> load_attempts();

// Maps drive `letter` (either case) onto the OS folder `root` (absolute, shorter than 4096 bytes);
// unset drives map onto "/". False, and nothing changed, for a bad letter or root.
WIN32_API bool set_drive_root(wchar_t letter, const std::string& root);

// The host program's path (absolute): what GetModuleFileNameW answers for null and for the
// program's handle, and a name GetModuleHandleW finds the program by. It only names the program:
// LoadLibraryW answers the program for the program's own file alone, and loads a file at this path
// as a module of its own. Until set, and again after a reset, it is the program's own file. False,
// and nothing changed, for a path that is not absolute.
WIN32_API bool set_program_path(const std::wstring& path);

// Lets the code linked into the program be loaded as a module of its own from the file at `path`
// (absolute; the file must exist and is not opened): LoadLibraryW of that file makes a module with
// its own handle and `path` as its name, which takes over the entry point and resource section
// that the program's code registered, and runs the entry point. When its last reference is freed
// it runs the entry point with DLL_PROCESS_DETACH and the registrations go back to the program.
// The code is one module: while it is loaded, loading it from another linked path answers it
// again. A reset forgets the path; a module loaded from it stays loaded. False, and nothing
// changed, for a path that is not absolute.
WIN32_API bool link_program_code_as(const std::wstring& path);

// A progress bar's state. Steps are counted, never logged.
struct ProgressBarState {
  int low;
  int high;
  int position;
  int step;
  unsigned long stepsTaken;  // PBM_STEPIT messages received
};

// A live window as a test sees it.
struct WindowInfo {
  HWND handle;
  std::wstring className;  // as registered: "#32770", "Static", "msctls_progress32", "Button", ...
  std::wstring text;
  DWORD style;
  int id;            // control id of a child, 0 for a top-level window
  HWND parent;       // a child's parent or a top-level window's owner
  HINSTANCE instance;
  int x, y, width, height;  // pixels; a dialog's controls: their template's dialog units times 2
  bool enabled;
  bool visible;
  UINT imageId;      // a picture control's bitmap, 0 when it shows none
  std::optional<ProgressBarState> progress;  // progress bars only
  unsigned long updates;  // UpdateWindow calls
};

// Live windows in the order they were made.
WIN32_API std::vector<WindowInfo> windows();
// The window `handle` names; nullopt when it is no live window.
WIN32_API std::optional<WindowInfo> window_info(HWND handle);
// Live children of `parent` (or windows it owns), in the order they were made.
WIN32_API std::vector<WindowInfo> child_windows(HWND parent);
// Live windows of class `className` (compared without regard to case), in the order made.
WIN32_API std::vector<WindowInfo> windows_of_class(const std::wstring& className);

// What a user does to controls, as the messages a real user's input makes. A disabled or hidden
// control, a window of another class or a stale handle takes nothing (false, or 0). Each action
// ends with paint_pending on its top-level window, as the message loop paints between inputs.
// A click on a button (BM_CLICK): an automatic check box toggles, an automatic radio button is
// checked and the other automatic radio buttons of its group (from the sibling at or before it with
// WS_GROUP to the next with WS_GROUP) unchecked; then BN_CLICKED goes to the parent. A group box
// takes no click.
WIN32_API bool click(HWND button);
// Clicks the check box or radio button when its check state is not `checked` yet; answers whether
// it now is.
WIN32_API bool set_check(HWND button, bool checked);
// Selects item `index` of a combo box, then CBN_SELCHANGE; false for an index outside the items.
WIN32_API bool select_combo_item(HWND combo, int index);
// Drops the combo's list down (CBN_DROPDOWN, unless it is down) and closes it up (CBN_CLOSEUP).
WIN32_API bool close_up_combo(HWND combo);
// Types `text` into an edit field one character at a time at the caret, replacing the selection;
// L'\b' erases as the backspace key does. Each character that changes the text sends EN_UPDATE and
// EN_CHANGE; one beyond the typing limit is refused with EN_MAXTEXT. Answers the characters taken.
WIN32_API size_t type_text(HWND edit, const std::wstring& text);
// Drags the slider's thumb to `position` (clamped to the range): WM_HSCROLL (WM_VSCROLL) with
// TB_THUMBTRACK to the parent, then the slider is painted.
WIN32_API bool drag_slider(HWND slider, int position);
// Lets the thumb go: TB_THUMBPOSITION and TB_ENDTRACK, then NM_RELEASEDCAPTURE in WM_NOTIFY.
WIN32_API bool release_slider(HWND slider);
// Paints what waits for painting in `window` and its descendants, parents first: each visible
// slider whose position or range changed with redraw (or that is new) sends NM_CUSTOMDRAW
// (CDDS_PREPAINT, no device context) to its parent. Answers how many were painted.
WIN32_API int paint_pending(HWND window);
// Has the parent of an owner-drawn combo box (CBS_OWNERDRAWFIXED) draw item `item` (-1: the empty
// selection field) in `dc` (WM_DRAWITEM, ODA_DRAWENTIRE); ODS_DISABLED is added for a disabled
// box. The item's rectangle: the selection field for -1 or ODS_COMBOBOXEDIT, else the item's row in
// the list. False for another box or an item outside the list.
WIN32_API bool draw_combo_item(HWND combo, int item, UINT state, HDC dc);

// Makes `folder` (absolute) the current folder under which the file calls find relative names;
// until set, and again after a reset, it is the process's working folder. False, and nothing
// changed, for a path that is not absolute.
WIN32_API bool set_current_folder(const std::wstring& folder);

// File handles that CreateFileW gave and CloseHandle has not closed; a reset keeps them.
WIN32_API long open_file_handles();

// How many version resources the version-file calls have decoded since the library loaded; a reset
// keeps the count.
WIN32_API unsigned long version_payloads_decoded();

}  // namespace win32_stub

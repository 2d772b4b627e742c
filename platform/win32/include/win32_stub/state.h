// Test state of the Windows API stand-in: calls recorded and settings that a real system would
// take from its configuration. Failures and answers go through the shared test state:
//   "win32:LoadLibraryW"  failure; the subject is the path as given, the code the error that
//                         LoadLibraryW sets (0: ERROR_MOD_NOT_FOUND)
//   "win32:MessageBoxW"   queued answers: what the next message boxes answer (default: IDYES for
//                         MB_YESNO, else IDOK)
// test_state::reset() forgets the message boxes, load attempts, drive roots, the program's path and
// the path of the linked code; loaded modules stay loaded and registrations stay.
#pragma once

#include <test_state/test_state.h>
#include <windows.h>

#include <string>
#include <vector>

namespace win32_stub {

// The operation names of the stand-in's calls in the shared test state.
inline constexpr char kLoadLibraryW[] = "win32:LoadLibraryW";
inline constexpr char kMessageBoxW[] = "win32:MessageBoxW";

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

// How many version resources the version-file calls have decoded since the library loaded; a reset
// keeps the count.
WIN32_API unsigned long version_payloads_decoded();

}  // namespace win32_stub

// Test state of the Windows API stand-in: calls recorded, answers queued, failures injected and
// settings that a real system would take from its configuration.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace win32_stub {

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

// Forgets the recorded calls, queued answers, injected failures, drive roots and the program's
// adopted path. Loaded modules stay loaded and registrations stay.
WIN32_API void reset();

// Message boxes in the order they were shown.
WIN32_API std::vector<MessageBoxRecord> message_boxes();
// The next MessageBoxW answers `answer` instead of its default (first queued, first used).
WIN32_API void queue_message_box_answer(int answer);

// LoadLibraryW calls in the order they were made.
WIN32_API std::vector<LoadAttempt> load_attempts();

// Maps drive `letter` (either case) onto the OS folder `root` (absolute, shorter than 4096 bytes);
// unset drives map onto "/". False, and nothing changed, for a bad letter or root.
WIN32_API bool set_drive_root(wchar_t letter, const std::string& root);

// Lets the program stand for a module loaded from `path` (absolute): GetModuleFileNameW of the
// program (or of null) answers `path`, and GetModuleHandleW and LoadLibraryW of `path` answer
// the program's handle. False, and nothing changed, for a path that is not absolute.
WIN32_API bool adopt_program_as(const std::wstring& path);

// Calls the entry point registered from the program with the program's handle and `reason`
// (DLL_PROCESS_ATTACH or DLL_PROCESS_DETACH); answers what it answered, FALSE when there is none.
WIN32_API BOOL run_program_entry(DWORD reason);

// While alive, LoadLibraryW of any path that contains `fragment` fails with `error`.
class WIN32_API LoadFailure {
 public:
  explicit LoadFailure(std::wstring fragment, DWORD error = ERROR_MOD_NOT_FOUND);
  ~LoadFailure();
  LoadFailure(const LoadFailure&) = delete;
  LoadFailure& operator=(const LoadFailure&) = delete;

 private:
  unsigned long id_;
};

}  // namespace win32_stub

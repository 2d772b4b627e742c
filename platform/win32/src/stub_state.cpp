// The stand-in's test state: recorded calls, drive roots, the program's path and the path its code
// loads from, and their reset.
#include "stub_state.h"

#include <map>
#include <mutex>

#include "module_table.h"
#include "os_path.h"

namespace win32_stub {

namespace {

// Everything the tests record sits behind one mutex. Drive roots are keyed by the upper-case
// letter, so 'c' and 'C' share an entry.
struct State {
  std::mutex mutex;
  std::vector<MessageBoxRecord> boxes;
  std::vector<LoadAttempt> attempts;
  std::map<wchar_t, std::string> driveRoots;  // by upper-case letter
};

// Never destroyed: modules unloaded at exit may still load or report.
State& state() {
  static State& instance = *new State;
  return instance;
}

// Only ASCII lower-case letters are folded. Anything else passes through as it is, and
// set_drive_root then rejects it by range.
wchar_t drive_key(wchar_t letter) { return letter >= L'a' && letter <= L'z' ? letter - L'a' + L'A' : letter; }

// The OS form of an absolute path that a test names the program or its code by.
std::optional<std::string> test_path(const std::wstring& path) {
  // An embedded NUL would cut c_str() short, so such a path is refused rather than converted only
  // in part.
  if (path.find(L'\0') != std::wstring::npos) return std::nullopt;
  return win32_path::to_os_path(path.c_str());
}

// The program path and the linked code are kept in the module table under that table's own lock.
// The inner block releases that lock before the state mutex is taken, so the two locks are never
// held together.
void forget() {
  {
    win32_loader::ModuleTable& table = win32_loader::ModuleTable::instance();
    const std::lock_guard guard(table.lock());
    table.set_program_path({}, {});
    table.link_program_code({});
  }
  State& s = state();
  const std::lock_guard guard(s.mutex);
  s.boxes.clear();
  s.attempts.clear();
  s.driveRoots.clear();
}

// This hooks forget into test_state's reset during static initialisation. The comma expression
// only gives the registration a bool to initialise.
[[maybe_unused]] const bool registered = (test_state::on_reset(&forget), true);

}  // namespace

std::vector<MessageBoxRecord> message_boxes() {
  State& s = state();
  const std::lock_guard guard(s.mutex);
  // The copy is returned, so the caller can read it after the lock is released.
  return s.boxes;
}

std::vector<LoadAttempt> load_attempts() {
  State& s = state();
  const std::lock_guard guard(s.mutex);
  return s.attempts;
}

bool set_drive_root(wchar_t letter, const std::string& root) {
  const wchar_t key = drive_key(letter);
  // The root must be an absolute OS path shorter than kMaxOsPath. A key outside 'A' to 'Z', such
  // as '1', is refused.
  if (key < L'A' || key > L'Z' || root.empty() || root.front() != '/' || root.size() >= win32_path::kMaxOsPath) {
    return false;
  }
  State& s = state();
  const std::lock_guard guard(s.mutex);
  s.driveRoots[key] = root;
  return true;
}

bool set_program_path(const std::wstring& path) {
  const std::optional<std::string> osPath = test_path(path);
  if (!osPath) return false;
  win32_loader::ModuleTable& table = win32_loader::ModuleTable::instance();
  const std::lock_guard guard(table.lock());
  // The table keeps both the path as the test gave it and its OS form.
  table.set_program_path(path, *osPath);
  return true;
}

bool link_program_code_as(const std::wstring& path) {
  const std::optional<std::string> osPath = test_path(path);
  if (!osPath) return false;
  win32_loader::ModuleTable& table = win32_loader::ModuleTable::instance();
  const std::lock_guard guard(table.lock());
  table.link_program_code(*osPath);
  return true;
}

namespace detail {

std::string drive_root(wchar_t letter) {
  State& s = state();
  const std::lock_guard guard(s.mutex);
  const auto found = s.driveRoots.find(drive_key(letter));
  // A drive that no test has set maps onto "/", so "C:\x" reaches "/x".
  return found == s.driveRoots.end() ? "/" : found->second;
}

void record_load_attempt(LoadAttempt attempt) {
  State& s = state();
  const std::lock_guard guard(s.mutex);
  s.attempts.push_back(std::move(attempt));
}

int record_message_box(MessageBoxRecord box) {
  // A queued answer is fetched before the mutex is taken and takes precedence.
  const std::optional<long> queued = test_state::next_answer(kMessageBoxW);
  // With no queued answer, the low four bits of `type` choose the answer. MB_YESNO |
  // MB_ICONQUESTION has MB_YESNO in those bits and is answered IDYES; any other button set is
  // answered IDOK.
  box.answer = queued ? static_cast<int>(*queued) : (box.type & 0xFu) == MB_YESNO ? IDYES : IDOK;
  State& s = state();
  const std::lock_guard guard(s.mutex);
  s.boxes.push_back(std::move(box));
  // The answer is read back from the stored record while the lock is still held.
  return s.boxes.back().answer;
}

}  // namespace detail

}  // namespace win32_stub

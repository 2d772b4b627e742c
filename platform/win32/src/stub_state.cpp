// The stand-in's test state: recorded calls, queued answers, injected failures, drive roots.
#include "stub_state.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>

#include "module_table.h"
#include "os_path.h"

namespace win32_stub {

namespace {

struct Injection {
  unsigned long id;
  std::wstring fragment;
  DWORD error;
};

struct State {
  std::mutex mutex;
  std::vector<MessageBoxRecord> boxes;
  std::deque<int> answers;
  std::vector<LoadAttempt> attempts;
  std::map<wchar_t, std::string> driveRoots;  // by upper-case letter
  std::vector<Injection> injections;
  unsigned long nextInjection = 1;
};

// Never destroyed: modules unloaded at exit may still load or report.
State& state() {
  static State& instance = *new State;
  return instance;
}

wchar_t drive_key(wchar_t letter) { return letter >= L'a' && letter <= L'z' ? letter - L'a' + L'A' : letter; }

}  // namespace

void reset() {
  {
    win32_loader::ModuleTable& table = win32_loader::ModuleTable::instance();
    const std::lock_guard guard(table.lock());
    table.adopt({}, {});
  }
  State& s = state();
  const std::lock_guard guard(s.mutex);
  s.boxes.clear();
  s.answers.clear();
  s.attempts.clear();
  s.driveRoots.clear();
  s.injections.clear();
}

std::vector<MessageBoxRecord> message_boxes() {
  State& s = state();
  const std::lock_guard guard(s.mutex);
  return s.boxes;
}

void queue_message_box_answer(int answer) {
  State& s = state();
  const std::lock_guard guard(s.mutex);
  s.answers.push_back(answer);
}

std::vector<LoadAttempt> load_attempts() {
  State& s = state();
  const std::lock_guard guard(s.mutex);
  return s.attempts;
}

bool set_drive_root(wchar_t letter, const std::string& root) {
  const wchar_t key = drive_key(letter);
  if (key < L'A' || key > L'Z' || root.empty() || root.front() != '/' || root.size() >= win32_path::kMaxOsPath) {
    return false;
  }
  State& s = state();
  const std::lock_guard guard(s.mutex);
  s.driveRoots[key] = root;
  return true;
}

bool adopt_program_as(const std::wstring& path) {
  const std::optional<std::string> osPath = win32_path::to_os_path(path.c_str());
  if (!osPath || path.find(L'\0') != std::wstring::npos) return false;
  win32_loader::ModuleTable& table = win32_loader::ModuleTable::instance();
  const std::lock_guard guard(table.lock());
  table.adopt(path, *osPath);
  return true;
}

BOOL run_program_entry(DWORD reason) {
  win32_loader::ModuleTable& table = win32_loader::ModuleTable::instance();
  const std::lock_guard guard(table.lock());
  HINSTANCE__& program = table.program();
  return program.registration.entry ? program.registration.entry(&program, reason, nullptr) : FALSE;
}

LoadFailure::LoadFailure(std::wstring fragment, DWORD error) {
  State& s = state();
  const std::lock_guard guard(s.mutex);
  id_ = s.nextInjection++;
  s.injections.push_back({id_, std::move(fragment), error});
}

LoadFailure::~LoadFailure() {
  State& s = state();
  const std::lock_guard guard(s.mutex);
  std::erase_if(s.injections, [this](const Injection& injection) { return injection.id == id_; });
}

namespace detail {

std::string drive_root(wchar_t letter) {
  State& s = state();
  const std::lock_guard guard(s.mutex);
  const auto found = s.driveRoots.find(drive_key(letter));
  return found == s.driveRoots.end() ? "/" : found->second;
}

std::optional<DWORD> injected_load_failure(std::wstring_view path) {
  State& s = state();
  const std::lock_guard guard(s.mutex);
  for (const Injection& injection : s.injections) {
    if (path.find(injection.fragment) != std::wstring_view::npos) return injection.error;
  }
  return std::nullopt;
}

void record_load_attempt(LoadAttempt attempt) {
  State& s = state();
  const std::lock_guard guard(s.mutex);
  s.attempts.push_back(std::move(attempt));
}

int record_message_box(MessageBoxRecord box) {
  State& s = state();
  const std::lock_guard guard(s.mutex);
  if (!s.answers.empty()) {
    box.answer = s.answers.front();
    s.answers.pop_front();
  } else {
    box.answer = (box.type & 0xFu) == MB_YESNO ? IDYES : IDOK;
  }
  s.boxes.push_back(std::move(box));
  return s.boxes.back().answer;
}

}  // namespace detail

}  // namespace win32_stub

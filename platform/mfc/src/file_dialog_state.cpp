// The file dialogs' test state: queued answers and the dialogs shown, forgotten by a reset.
#include "file_dialog_state.h"

#include <deque>
#include <mutex>

namespace {

// Dialogs kept; later ones are not recorded.
constexpr size_t kDialogsKept = 1024;

struct State {
  std::mutex mutex;
  std::deque<std::optional<std::wstring>> answers;
  std::vector<mfc_stub::File_Dialog_Record> dialogs;
};

// Never destroyed: a module unloaded at exit may still show a dialog.
State& state() {
  static State& instance = *new State;
  return instance;
}

void forget() {
  State& s = state();
  const std::lock_guard guard(s.mutex);
  s.answers.clear();
  s.dialogs.clear();
}

[[maybe_unused]] const bool registered = (test_state::on_reset(&forget), true);

}  // namespace

namespace mfc_stub {

void queue_file_dialog_answer(std::optional<std::wstring> path) {
  State& s = state();
  const std::lock_guard guard(s.mutex);
  s.answers.push_back(std::move(path));
}

std::vector<File_Dialog_Record> file_dialogs() {
  State& s = state();
  const std::lock_guard guard(s.mutex);
  return s.dialogs;
}

}  // namespace mfc_stub

namespace mfc_file_dialogs {

std::optional<std::optional<std::wstring>> next_answer() {
  State& s = state();
  const std::lock_guard guard(s.mutex);
  if (s.answers.empty()) return std::nullopt;
  std::optional<std::wstring> answer = std::move(s.answers.front());
  s.answers.pop_front();
  return std::optional<std::optional<std::wstring>>(std::in_place, std::move(answer));
}

void record(mfc_stub::File_Dialog_Record dialog) {
  State& s = state();
  const std::lock_guard guard(s.mutex);
  if (s.dialogs.size() < kDialogsKept) s.dialogs.push_back(std::move(dialog));
}

}  // namespace mfc_file_dialogs

// The user-action queues per dialog template, the builders of actions and the modal-run record.
#include "action_queue.h"

#include <deque>
#include <map>
#include <mutex>
#include <test_state/test_state.h>
#include <utility>

namespace mfc_stub {

namespace {

// A single mutex guards both members. pending maps a template id to its action lists, which are
// served one per modal run from the front; runs grows by one entry each time record_run is called.
struct Queues {
  std::mutex lock;
  std::map<UINT, std::deque<std::vector<User_Action>>> pending;
  std::vector<Modal_Run> runs;
};

// The instance is allocated once and never deleted, so it stays usable even from code that runs
// while other statics are being destroyed.
Queues& queues() {
  static Queues* const instance = new Queues;
  return *instance;
}

// This is the reset hook registered below. It empties both the queues and the run record under the
// lock.
void forget() {
  Queues& all = queues();
  const std::lock_guard guard(all.lock);
  all.pending.clear();
  all.runs.clear();
}

// Registers the reset when the library loads.
[[maybe_unused]] const bool registered = (test_state::on_reset(&forget), true);

// The text and look fields start empty, and id and value default to 0 for the kinds that ignore
// them; type and inspect fill in their own field afterwards.
User_Action action(User_Action::Kind kind, int id = 0, int value = 0) {
  return User_Action{kind, id, value, {}, {}};
}

}  // namespace

User_Action click(int id) { return action(User_Action::Kind::click, id); }
User_Action check(int id) { return action(User_Action::Kind::check, id); }
User_Action uncheck(int id) { return action(User_Action::Kind::uncheck, id); }
User_Action select(int id, int index) { return action(User_Action::Kind::select, id, index); }
User_Action type(int id, std::wstring text) {
  User_Action made = action(User_Action::Kind::type, id);
  made.text = std::move(text);
  return made;
}
User_Action drag_slider(int id, int position) { return action(User_Action::Kind::drag_slider, id, position); }
User_Action release_slider(int id) { return action(User_Action::Kind::release_slider, id); }
User_Action close_up(int id) { return action(User_Action::Kind::close_up, id); }
User_Action ok() { return action(User_Action::Kind::ok); }
User_Action cancel() { return action(User_Action::Kind::cancel); }
User_Action escape() { return action(User_Action::Kind::escape); }
User_Action help_key() { return action(User_Action::Kind::help_key); }
User_Action inspect(std::function<void(HWND dialog)> look) {
  User_Action made = action(User_Action::Kind::inspect);
  made.look = std::move(look);
  return made;
}

// Each call appends one list to the back of the template's deque, so a second call serves the run
// after the first. An empty list still counts as one run.
void queue_actions(UINT templateId, std::vector<User_Action> actions) {
  Queues& all = queues();
  const std::lock_guard guard(all.lock);
  all.pending[templateId].push_back(std::move(actions));
}

// The record is copied out under the lock, so the caller's vector does not change when later runs
// end.
std::vector<Modal_Run> modal_runs() {
  Queues& all = queues();
  const std::lock_guard guard(all.lock);
  return all.runs;
}

namespace detail {

// For example, queue_actions(100, {a}) then queue_actions(100, {b, c}) gives {a}, then {b, c},
// then nullopt. The template's key is erased once its deque empties, so pending only keeps
// templates that still have work.
std::optional<std::vector<User_Action>> take_actions(UINT templateId) {
  Queues& all = queues();
  const std::lock_guard guard(all.lock);
  const auto found = all.pending.find(templateId);
  if (found == all.pending.end() || found->second.empty()) return std::nullopt;
  std::vector<User_Action> actions = std::move(found->second.front());
  found->second.pop_front();
  if (found->second.empty()) all.pending.erase(found);
  return actions;
}

void record_run(const Modal_Run& run) {
  Queues& all = queues();
  const std::lock_guard guard(all.lock);
  all.runs.push_back(run);
}

}  // namespace detail

}  // namespace mfc_stub

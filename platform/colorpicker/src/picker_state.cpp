// The colour picker's test state: the calls recorded (bounded) and the InitColorDLL count.
#include <colorpicker_stub/state.h>

#include <mutex>

namespace colorpicker_stub {

namespace {

// Calls kept; later ones are only counted.
constexpr size_t kCallsKept = 1024;

struct State {
  std::mutex mutex;
  std::vector<Color_Dialog_Call> calls;
  unsigned long callsMade = 0;
  unsigned long inits = 0;
};

// Never destroyed: a module unloaded at exit may still record.
State& state() {
  static State& instance = *new State;
  return instance;
}

void forget() {
  State& s = state();
  const std::lock_guard guard(s.mutex);
  s.calls.clear();
  s.callsMade = 0;
  s.inits = 0;
}

[[maybe_unused]] const bool registered = (test_state::on_reset(&forget), true);

}  // namespace

std::vector<Color_Dialog_Call> color_dialog_calls() {
  State& s = state();
  const std::lock_guard guard(s.mutex);
  return s.calls;
}

unsigned long color_dialog_calls_made() {
  State& s = state();
  const std::lock_guard guard(s.mutex);
  return s.callsMade;
}

unsigned long init_calls() {
  State& s = state();
  const std::lock_guard guard(s.mutex);
  return s.inits;
}

void record_init() {
  State& s = state();
  const std::lock_guard guard(s.mutex);
  ++s.inits;
}

int32_t record_color_dialog(Color_Dialog_Call call) {
  const std::optional<long> queued = test_state::next_answer(kDoColorDialog);
  call.answer = queued ? static_cast<int32_t>(*queued) : call.index;
  State& s = state();
  const std::lock_guard guard(s.mutex);
  ++s.callsMade;
  if (s.calls.size() < kCallsKept) s.calls.push_back(call);
  return call.answer;
}

}  // namespace colorpicker_stub

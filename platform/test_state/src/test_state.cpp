// Injected failures, queued answers and the stand-ins' resets, kept once per process.
#include "test_state/test_state.h"

#include <dlfcn.h>

#include <algorithm>
#include <deque>
#include <mutex>
#include <vector>

namespace test_state {

namespace {

struct Injection {
  unsigned long id;
  std::string operation;
  Failure_Options options;
  long counted = 0;  // calls of the operation counted since the failure was injected
};

struct Answer {
  std::string operation;
  long value;
};

struct State {
  std::mutex mutex;
  std::vector<Injection> injections;
  std::deque<Answer> answers;
  std::vector<void (*)()> resets;
  unsigned long last_id = 0;
};

// Never destroyed: stand-ins unloaded at exit may still ask.
State& state() {
  static State& instance = *new State;
  return instance;
}

}  // namespace

Failure::Failure(std::string operation, Failure_Options options) {
  State& s = state();
  const std::lock_guard guard(s.mutex);
  m_id = ++s.last_id;
  options.nth = std::max(options.nth, 1L);
  s.injections.push_back(Injection{m_id, std::move(operation), std::move(options)});
}

Failure::~Failure() {
  State& s = state();
  const std::lock_guard guard(s.mutex);
  std::erase_if(s.injections, [this](const Injection& injection) { return injection.id == m_id; });
}

std::optional<long> injected_failure(std::string_view operation, std::wstring_view subject) {
  State& s = state();
  const std::lock_guard guard(s.mutex);
  std::optional<long> code;
  for (auto injection = s.injections.begin(); injection != s.injections.end();) {
    const Failure_Options& options = injection->options;
    if (injection->operation != operation ||
        (!options.subject.empty() && subject.find(options.subject) == std::wstring_view::npos)) {
      ++injection;
      continue;
    }
    const long call = ++injection->counted;
    const bool fires = options.times == Times::once ? call == options.nth : call >= options.nth;
    if (fires && !code) code = options.code;
    // A one-time failure that has fired is used up; its guard's withdrawal then finds nothing.
    if (fires && options.times == Times::once) {
      injection = s.injections.erase(injection);
    } else {
      ++injection;
    }
  }
  return code;
}

void queue_answer(std::string operation, long answer) {
  State& s = state();
  const std::lock_guard guard(s.mutex);
  s.answers.push_back(Answer{std::move(operation), answer});
}

std::optional<long> next_answer(std::string_view operation) {
  State& s = state();
  const std::lock_guard guard(s.mutex);
  const auto found =
      std::find_if(s.answers.begin(), s.answers.end(), [operation](const Answer& a) { return a.operation == operation; });
  if (found == s.answers.end()) return std::nullopt;
  const long value = found->value;
  s.answers.erase(found);
  return value;
}

void on_reset(void (*forget)()) {
  // A stand-in library that came in with a module (the plug-in) would go again when the module is
  // freed and leave its reset behind, to be called in unmapped code: a registered library stays.
  Dl_info library{};
  if (dladdr(reinterpret_cast<void*>(forget), &library) != 0 && library.dli_fname != nullptr) {
    dlopen(library.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  }
  State& s = state();
  const std::lock_guard guard(s.mutex);
  if (std::find(s.resets.begin(), s.resets.end(), forget) == s.resets.end()) s.resets.push_back(forget);
}

void reset() {
  std::vector<void (*)()> resets;
  {
    State& s = state();
    const std::lock_guard guard(s.mutex);
    s.injections.clear();
    s.answers.clear();
    resets = s.resets;
  }
  // Outside the lock: a stand-in's reset takes its own locks, which its calls hold while they ask here.
  for (void (*forget)() : resets) forget();
}

}  // namespace test_state

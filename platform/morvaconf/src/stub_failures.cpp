// Injected failures of the morvaconf stand-in: the guards that set them and the checks that use them.
#include <algorithm>

#include "injected_failures.h"
#include "morvaconf_stub/state.h"

namespace {

unsigned long next_id() {
  static unsigned long last = 0;
  return ++last;
}

// Removes the entry with `id` from `entries`, when it is still there.
template <class Entry>
void withdraw(std::vector<Entry>& entries, unsigned long id) {
  std::erase_if(entries, [id](const Entry& entry) { return entry.id == id; });
}

// Counts one call against every entry that `applies`; true when the call is the one an entry
// waits for. Such entries are used up; the first of them goes to `fired`.
template <class Entry, class Applies>
bool count_call(std::vector<Entry>& entries, Applies applies, Entry* fired) {
  bool failed = false;
  for (auto entry = entries.begin(); entry != entries.end();) {
    if (!applies(*entry) || --entry->calls_left > 0) {
      ++entry;
      continue;
    }
    if (!failed) *fired = *entry;
    failed = true;
    entry = entries.erase(entry);
  }
  return failed;
}

}  // namespace

namespace morvaconf_stub {

Failure::Failure(std::string name, long nth) : m_id(next_id()) {
  state().failures.push_back(State::Named_Failure{m_id, std::move(name), nth});
}

Failure::~Failure() { withdraw(state().failures, m_id); }

Short_Write_Failure::Short_Write_Failure(long nth, int32_t accepted) : m_id(next_id()) {
  state().short_writes.push_back(State::Short_Write{m_id, nth, std::max<int32_t>(accepted, 0)});
}

Short_Write_Failure::~Short_Write_Failure() { withdraw(state().short_writes, m_id); }

}  // namespace morvaconf_stub

namespace morvaconf_detail {

bool injected_failure(const std::string& name) {
  morvaconf_stub::State::Named_Failure fired{};
  return count_call(
      morvaconf_stub::state().failures,
      [&name](const morvaconf_stub::State::Named_Failure& failure) { return failure.name == name; }, &fired);
}

int32_t short_write_limit(int32_t size) {
  morvaconf_stub::State::Short_Write fired{};
  if (!count_call(morvaconf_stub::state().short_writes, [](const auto&) { return true; }, &fired)) return size;
  return std::min(size, fired.accepted);
}

}  // namespace morvaconf_detail

// The morvaconf stand-in's side of its test state: asking whether a call fails, the plotter
// output's capture, and the reset it registers.
#include <algorithm>

#include "injected_failures.h"
#include "morvaconf_stub/state.h"

namespace {

void forget() { morvaconf_stub::state() = morvaconf_stub::State{}; }

[[maybe_unused]] const bool registered = (test_state::on_reset(&forget), true);

}  // namespace

namespace morvaconf_stub {

void Output_Capture::take(const unsigned char* bytes, std::size_t size) {
  total += size;
  const std::size_t room = kept.size() < limit ? limit - kept.size() : 0;
  const std::size_t keep = std::min(size, room);
  kept.insert(kept.end(), bytes, bytes + keep);
  if (keep < size) overflowed = true;
  if (consumer) consumer(bytes, size);
}

}  // namespace morvaconf_stub

namespace morvaconf_detail {

bool injected_failure(const std::string& name) {
  return test_state::injected_failure(morvaconf_stub::operation(name)).has_value();
}

int32_t short_write_limit(int32_t size) {
  const std::optional<long> accepted = test_state::injected_failure(morvaconf_stub::operation("KT_Plotter_IO::write"));
  if (!accepted) return size;
  return static_cast<int32_t>(std::clamp<long>(*accepted, 0, size));
}

}  // namespace morvaconf_detail

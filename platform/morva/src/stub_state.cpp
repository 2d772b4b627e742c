// The morva stand-in's test state: the state object and the reset it registers.
#include "morva_stub/state.h"

namespace {

void forget() {
  morva_stub::State& state = morva_stub::state();
  state.polytriangle_calls = 0;
  state.polygon_fills = 0;
  state.fill_calls.clear();
}

[[maybe_unused]] const bool registered = (test_state::on_reset(&forget), true);

}  // namespace

namespace morva_stub {

State& state() {
  static State the_state;
  return the_state;
}

}  // namespace morva_stub

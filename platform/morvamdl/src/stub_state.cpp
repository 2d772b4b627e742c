// The model library stand-in's test state and the reset it registers.
#include "morvamdl_stub/state.h"

namespace morvamdl_stub {

State& state() {
  static State the_state;
  return the_state;
}

namespace {

void forget() {
  State& current = state();
  current.loads.clear();
  current.property_reads.clear();
}

[[maybe_unused]] const bool registered = (test_state::on_reset(&forget), true);

}  // namespace

}  // namespace morvamdl_stub

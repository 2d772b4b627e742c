// The record of ZV_MOD5's entry-point calls and its reset.
#include <printmodule_stub/state.h>

namespace printmodule_stub {

namespace {

void forget() { calls() = Entry_Point_Calls{}; }

[[maybe_unused]] const bool registered = (test_state::on_reset(&forget), true);

}  // namespace

Entry_Point_Calls& calls() {
  static Entry_Point_Calls record;
  return record;
}

}  // namespace printmodule_stub

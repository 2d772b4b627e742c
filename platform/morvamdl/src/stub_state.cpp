// The model library stand-in's test state and its guards.
#include "morvamdl_stub/state.h"

namespace morvamdl_stub {

State& state() {
  static State the_state;
  return the_state;
}

void reset() {
  State& current = state();
  current.loads.clear();
  current.property_reads.clear();
  current.fail_new_iterator = false;
  current.override_property_size = false;
  current.property_size = 0;
}

Iterator_Failure::Iterator_Failure() { state().fail_new_iterator = true; }

Iterator_Failure::~Iterator_Failure() { state().fail_new_iterator = false; }

Property_Size_Override::Property_Size_Override(int size) {
  state().override_property_size = true;
  state().property_size = size;
}

Property_Size_Override::~Property_Size_Override() { state().override_property_size = false; }

}  // namespace morvamdl_stub

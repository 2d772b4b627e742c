// Test state of the morva stand-in: live KT_Object counts and injected allocation failures.
#pragma once

#include "morva/morva_api.h"

namespace morva_stub {

struct State {
  // KT_Objects constructed and not yet destroyed, wherever they live.
  long live_objects = 0;
  // Blocks from KT_Object::operator new not yet freed.
  long live_allocations = 0;
  // When n > 0, the nth KT_Object::operator new from now answers null (then this returns to 0).
  long fail_allocation_in = 0;
};

// The one state object; tests read it and set failures on it.
MORVA_API State& state();
// Clears injected failures. The live counts describe objects that exist and are kept.
MORVA_API void reset();

// Makes the nth KT_Object allocation from now fail; the failure is withdrawn when the guard goes.
class MORVA_API Allocation_Failure {
 public:
  explicit Allocation_Failure(long nth);
  ~Allocation_Failure();
  Allocation_Failure(const Allocation_Failure&) = delete;
  Allocation_Failure& operator=(const Allocation_Failure&) = delete;
};

}  // namespace morva_stub

// Test state of the morvaconf stand-in: the smart-pointer pool's calls and holder counts.
#pragma once

#include "morva/morva_api.h"

namespace morvaconf_stub {

struct State {
  // KT_SPMem_Pool::add_reference / remove_reference calls with a non-null pointee.
  long add_calls = 0;
  long remove_calls = 0;
  // remove_reference calls for a pointee that had no holder.
  long unmatched_removals = 0;
};

// The one state object.
MORVA_API State& state();
// Zeroes the call counts. The pool's holders belong to live smart pointers and are kept.
MORVA_API void reset();
// Holders that the pool has registered for `pointee` (0 when none).
MORVA_API long holders(const void* pointee);

}  // namespace morvaconf_stub

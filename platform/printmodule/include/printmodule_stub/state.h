// Test state of the stand-in job module ZV_MOD5: how often each entry point was called since the
// last reset, an injected failure included. It lives in a library of its own that the module links,
// so it outlives the module, which is unloaded after every job. Calls are counted, never logged:
// BandOut is called once a band.
// test_state::reset() sets every count to 0.
#pragma once

#include <test_state/test_state.h>

#include <ostream>

#define PRINTMODULE_STUB_API __attribute__((visibility("default")))

namespace printmodule_stub {

struct Entry_Point_Calls {
  long InitJob = 0;
  long InitPage = 0;
  long BandOut = 0;
  long TerminatePage = 0;
  long DestroyJob = 0;
  long ResetJob = 0;
  long TerminatePageEx = 0;

  bool operator==(const Entry_Point_Calls&) const = default;
};

inline void PrintTo(const Entry_Point_Calls& calls, std::ostream* out) {
  *out << "{InitJob " << calls.InitJob << ", InitPage " << calls.InitPage << ", BandOut " << calls.BandOut
       << ", TerminatePage " << calls.TerminatePage << ", DestroyJob " << calls.DestroyJob << ", ResetJob "
       << calls.ResetJob << ", TerminatePageEx " << calls.TerminatePageEx << "}";
}

// The one record; the module counts into it, tests read it.
PRINTMODULE_STUB_API Entry_Point_Calls& calls();

}  // namespace printmodule_stub

// Test state of the model library stand-in: calls recorded and live objects counted. Failures go
// through the shared test state:
//   "morvamdl:PM_Object::newIterator"      failure; the failing call answers null
//   "morvamdl:PM_Object::getPropertySize"  failure; the subject is the property path, and the failing
//                                          call answers the code as the size (from_then_on for a
//                                          lasting override)
// test_state::reset() forgets the recorded calls; the live counts are kept.
#pragma once

#include <string>
#include <vector>

#include <test_state/test_state.h>

#include "morvamdl/pm_object.h"

namespace morvamdl_stub {

// The operation names of PM_Object's calls that tests can make fail.
inline constexpr char kNewIterator[] = "morvamdl:PM_Object::newIterator";
inline constexpr char kPropertySize[] = "morvamdl:PM_Object::getPropertySize";

struct Load_Call {
  std::wstring path;  // empty for null
  int file_type;
  std::wstring root;  // empty for null
};

struct Property_Call {
  std::wstring path;  // empty for null
  int size;
  int index;
};

struct State {
  std::vector<Load_Call> loads;                 // PM_Object::load calls, in order
  std::vector<Property_Call> property_reads;    // PM_Object::GetProperty calls, in order
  long live_objects = 0;                        // PM_Objects alive
  long live_iterators = 0;                      // PM_Iterators alive
};

// The one state object.
MORVAMDL_API State& state();

}  // namespace morvamdl_stub

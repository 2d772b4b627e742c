// Test state of the model library stand-in: calls recorded, live objects counted, failures injected.
#pragma once

#include <string>
#include <vector>

#include "morvamdl/pm_object.h"

namespace morvamdl_stub {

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
  bool fail_new_iterator = false;               // newIterator answers null
  bool override_property_size = false;          // getPropertySize answers property_size for any path
  int property_size = 0;
};

// The one state object.
MORVAMDL_API State& state();
// Forgets the recorded calls and withdraws injected failures; live counts are kept.
MORVAMDL_API void reset();

// newIterator answers null while the guard lives.
class MORVAMDL_API Iterator_Failure {
 public:
  Iterator_Failure();
  ~Iterator_Failure();
  Iterator_Failure(const Iterator_Failure&) = delete;
  Iterator_Failure& operator=(const Iterator_Failure&) = delete;
};

// getPropertySize answers `size` for every path while the guard lives.
class MORVAMDL_API Property_Size_Override {
 public:
  explicit Property_Size_Override(int size);
  ~Property_Size_Override();
  Property_Size_Override(const Property_Size_Override&) = delete;
  Property_Size_Override& operator=(const Property_Size_Override&) = delete;
};

}  // namespace morvamdl_stub

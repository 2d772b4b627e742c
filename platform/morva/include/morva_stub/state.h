// Test state of the morva stand-in: live KT_Object counts. Failures go through the shared test state:
//   "morva:KT_Object::operator new"  failure; the failing allocation answers null (the code is unused)
//   "morva:KT_Palette::install"      failure; install answers false, the palette unchanged (code unused)
//   "morva:KT_Memory_Image_Source::fetch"  failure; code 0 answers null, another code a strip with
//                                    that status (released as usual)
// test_state::reset() leaves the live counts: they describe objects that exist.
#pragma once

#include <test_state/test_state.h>

#include "morva/morva_api.h"

namespace morva_stub {

// The operation name of KT_Object's allocator in the shared test state.
inline constexpr char kObjectNew[] = "morva:KT_Object::operator new";
// The operation name of the in-memory image source's fetch.
inline constexpr char kMemoryImageSourceFetch[] = "morva:KT_Memory_Image_Source::fetch";

struct State {
  // KT_Objects constructed and not yet destroyed, wherever they live.
  long live_objects = 0;
  // Blocks from KT_Object::operator new not yet freed.
  long live_allocations = 0;
};

// The one state object; tests read it.
MORVA_API State& state();

}  // namespace morva_stub

// Test state of the morva stand-in: live KT_Object counts and the calls of the standard fills.
// Failures go through the shared test state:
//   "morva:KT_Object::operator new"  failure; the failing allocation answers null (the code is unused)
//   "morva:KT_Palette::install"      failure; install answers false, the palette unchanged (code unused)
//   "morva:KT_Memory_Image_Source::fetch"  failure; code 0 answers null, another code a strip with
//                                    that status (released as usual)
// test_state::reset() forgets the fill calls and leaves the live counts: they describe objects that
// exist.
#pragma once

#include <test_state/test_state.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "morva/kt_geometry.h"
#include "morva/morva_api.h"

class KT_Renderer_Data;
struct KT_Rendition;

namespace morva_stub {

// The operation name of KT_Object's allocator in the shared test state.
inline constexpr char kObjectNew[] = "morva:KT_Object::operator new";
// The operation name of the in-memory image source's fetch.
inline constexpr char kMemoryImageSourceFetch[] = "morva:KT_Memory_Image_Source::fetch";

// One call of a standard fill with the arguments it was given. The pointers are the caller's, kept
// as addresses (what they point to may be gone).
struct Fill_Call {
  enum class Routine { polytriangle, polygon };

  Routine routine = Routine::polygon;
  const KT_Renderer_Data* renderer = nullptr;
  const KT_Rendition* rendition = nullptr;
  int32_t count = 0;
  const KT_DCI_Point* points = nullptr;
  // KD_Fill_2DI_Polygon's drawing hints; 0 and false for KD_Standard_Draw_DCI_Polytriangle.
  int32_t style = 0;
  int32_t edge_width = 0;
  bool x_major = false;
  bool outline = false;
};

// Fill calls kept in order; later ones are only counted.
inline constexpr std::size_t kMaxFillCalls = 64;

struct State {
  // KT_Objects constructed and not yet destroyed, wherever they live.
  long live_objects = 0;
  // Blocks from KT_Object::operator new not yet freed.
  long live_allocations = 0;
  // Calls of KD_Standard_Draw_DCI_Polytriangle and of KD_Fill_2DI_Polygon since the last reset, and
  // the first kMaxFillCalls of both together, in the order they came.
  long polytriangle_calls = 0;
  long polygon_fills = 0;
  std::vector<Fill_Call> fill_calls;
};

// The one state object; tests read it.
MORVA_API State& state();

}  // namespace morva_stub

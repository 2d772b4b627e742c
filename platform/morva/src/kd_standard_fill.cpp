// The host's standard fills: triangle strips and polygons in the rendition's colour, each call
// recorded in the test state.
#include <stdexcept>

#include "morva/kt_standard_draw.h"
#include "morva_stub/state.h"
#include "polygon_scan.h"
#include "run_writer.h"

namespace {

// Answers the colour a fill needs; a null rendition, rendition data or colour throws
// std::invalid_argument after the caller has already recorded its call.
const KT_Rendition_Color& fill_color(const KT_Rendition* rendition) {
  if (rendition == nullptr || rendition->data == nullptr || rendition->data->color == nullptr) {
    throw std::invalid_argument("a fill needs a rendition with a colour");
  }
  return *rendition->data->color;
}

// Counts the call and keeps it while there is room.
void record(const morva_stub::Fill_Call& call) {
  morva_stub::State& state = morva_stub::state();
  // Polytriangle calls and polygon fills are counted apart, and every call counts, even once
  // fill_calls is full.
  ++(call.routine == morva_stub::Fill_Call::Routine::polytriangle ? state.polytriangle_calls : state.polygon_fills);
  // Past kMaxFillCalls calls are still counted but no longer kept.
  if (state.fill_calls.size() < morva_stub::kMaxFillCalls) state.fill_calls.push_back(call);
}

}  // namespace

void KD_Standard_Draw_DCI_Polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                       int32_t count, const KT_DCI_Point* points) {
  // Recorded before anything is checked, so a call that then throws or draws nothing still shows
  // in the test state.
  record({morva_stub::Fill_Call::Routine::polytriangle, renderer, rendition, count, points});
  Run_Writer writer(renderer, rendition);
  const KT_Rendition_Color& color = fill_color(rendition);
  // A missing colour has already thrown; with no points or fewer than three, nothing is filled.
  if (points == nullptr || count < 3) return;
  const int64_t pixel = writer.pixel_of(color.color, color.color_index);
  // Each three consecutive points make a triangle, as in a strip: 5 points give triangles starting
  // at points 0, 1 and 2.
  for (int32_t k = 0; k + 2 < count; ++k) fill_polygon(writer, points + k, 3, pixel);
}

void KD_Fill_2DI_Polygon(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int32_t count,
                         const KT_DCI_Point* points, int32_t style, int32_t edge_width, bool x_major, bool outline) {
  record({morva_stub::Fill_Call::Routine::polygon, renderer, rendition, count, points, style, edge_width, x_major,
          outline});
  Run_Writer writer(renderer, rendition);
  const KT_Rendition_Color& color = fill_color(rendition);
  if (points == nullptr || count < 3) return;
  fill_polygon(writer, points, count, writer.pixel_of(color.color, color.color_index));
}

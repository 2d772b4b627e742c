// The triangle-strip hook: each triangle goes to the host's polygon filler, or the whole strip to
// the host's standard routine when it is clipped or drawn in the host's special mode.
#include <morva/kt_standard_draw.h>

#include <algorithm>
#include <cstdint>

#include "driver/rasterdraw.h"
#include "driver/rasterdraw_support.h"
#include "driver/triangle_edge_width.h"

namespace {

// The rendition mode whose strips the host's standard routine draws.
constexpr int32_t kStandardStripMode = 64;

int64_t span(int32_t a, int32_t b, int32_t c) { return int64_t{std::max({a, b, c})} - std::min({a, b, c}); }

}  // namespace

int32_t triangle_edge_width(int32_t dpi, float weight) {
  const float tenths = static_cast<float>(dpi) * 0.1f * (weight > 0.0f ? weight : 1.0f);
  if (!(tenths < 2147483648.0f)) return tenths > 0.0f ? INT32_MAX : 1;  // beyond 32 bits, or no number
  return std::max(static_cast<int32_t>(tenths), 1);
}

void raster_plotter_draw_dci_polytriangle(const KT_Renderer_Data* object, const KT_Rendition* rendition, int32_t count,
                                          const KT_DCI_Point* points) {
  RASTER_Driver& device = drawing_device(object);
  if (!start_drawing(device, true)) return;
  if (rendition_contour_set(rendition) != nullptr || rendition_mode(rendition) == kStandardStripMode) {
    KD_Standard_Draw_DCI_Polytriangle(object, rendition, count, points);
    return;
  }
  if (points == nullptr) return;
  const int32_t width = triangle_edge_width(device.dpi(), rendition_line_weight(rendition));
  for (int32_t k = 0; k + 2 < count; ++k) {
    const KT_DCI_Point* triangle = points + k;
    const bool x_major =
        span(triangle[0].x, triangle[1].x, triangle[2].x) > span(triangle[0].y, triangle[1].y, triangle[2].y);
    KD_Fill_2DI_Polygon(object, rendition, 3, triangle, 1, width, x_major, false);
  }
}

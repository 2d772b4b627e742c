// The clipping contours of an image request: taken into an edge index once, and asked row by row.
#include "request_clip.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Renderer positions within this are exact as floats, as row clipping needs them.
constexpr double kExactLimit = 16777216.0;  // 2^24

}  // namespace

bool Request_Clip::use(const KT_Image_Request& request) {
  if (request.clip_contour_sizes == nullptr || request.clip_contour_count < 1) return false;
  const int32_t* sizes = request.clip_contour_sizes;
  int64_t total = 0;
  for (int32_t c = 0; c < request.clip_contour_count; ++c) {
    if (sizes[c] < 3) return false;
    total += sizes[c];
  }
  if (total > std::numeric_limits<int32_t>::max()) return false;
  const int32_t* points = request.clip_points;
  if (m_clip != nullptr && std::equal(m_sizes.begin(), m_sizes.end(), sizes, sizes + request.clip_contour_count) &&
      std::equal(m_points.begin(), m_points.end(), points, points + 2 * total)) {
    return true;
  }
  m_sizes.assign(sizes, sizes + request.clip_contour_count);
  m_points.assign(points, points + 2 * total);
  std::vector<KT_Point> contour_points(static_cast<std::size_t>(total));
  for (int64_t i = 0; i < total; ++i) {
    contour_points[i] = KT_Point{static_cast<float>(points[2 * i]), static_cast<float>(points[2 * i + 1]), 0.0f};
  }
  m_clip = std::make_shared<Row_Clip>(contour_points.data(), m_sizes.data(), request.clip_contour_count);
  return true;
}

void Request_Clip::keep_row(const double* t, int64_t x0, int64_t row, int64_t width, std::vector<uint8_t>& kept) {
  kept.assign(static_cast<std::size_t>(width), 0);
  const int64_t x1 = x0 + width - 1;
  // The positions of the row, worked out as for a point test of each pixel.
  auto renderer_x = [&](int64_t x) { return t[0] * x + t[1] * row + t[2]; };
  auto renderer_y = [&](int64_t x) { return t[3] * x + t[4] * row + t[5]; };
  const double y = renderer_y(x0);
  const double left = renderer_x(x0);
  const double right = renderer_x(x1);
  // Moved by whole positions: pixel j lies at (left + j, y), all whole and exact as floats.
  const bool whole = t[0] == 1.0 && t[1] == 0.0 && t[3] == 0.0 && t[2] == std::floor(t[2]) && y == std::floor(y) &&
                     std::fabs(y) <= kExactLimit && left >= -kExactLimit && right <= kExactLimit;
  if (whole) {
    const auto first = static_cast<int64_t>(left);
    m_clip->runs(static_cast<int64_t>(y), first, static_cast<int64_t>(right), m_runs);
    for (const Column_Run& run : m_runs) {
      std::fill(kept.begin() + (run.first - first), kept.begin() + (run.second - first + 1), 1);
    }
    return;
  }
  const Contour_Index& index = m_clip->index();
  for (int64_t j = 0; j < width; ++j) {
    const KT_Point position{static_cast<float>(renderer_x(x0 + j)), static_cast<float>(renderer_y(x0 + j)), 0.0f};
    kept[j] = index.point_inside(position);
  }
}

// The host's contour set: its contours, copy and the even-odd point-in-contour test.
#include "morva/kt_contour_set.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <stdexcept>

namespace {

// True when p lies on the segment a-b (ends included). Differences and the cross product are
// taken in double, exact for positions whose differences a double holds exactly.
bool on_segment(const KT_Point& p, const KT_Point& a, const KT_Point& b) {
  const double cross = (double{b.x} - a.x) * (double{p.y} - a.y) - (double{b.y} - a.y) * (double{p.x} - a.x);
  return cross == 0.0 && p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
         p.y <= std::max(a.y, b.y);
}

// True when a ray from p towards +x crosses the edge a-b. An edge counts for the lower of its two
// ends only (half-open in y), so a ray through a vertex is counted once, and horizontal edges never.
bool ray_crosses(const KT_Point& p, const KT_Point& a, const KT_Point& b) {
  if ((a.y > p.y) == (b.y > p.y)) return false;
  const double x_at_p = a.x + (double{p.y} - a.y) * (double{b.x} - a.x) / (double{b.y} - a.y);
  return p.x < x_at_p;
}

}  // namespace

KT_Contour_Set_Data::~KT_Contour_Set_Data() = default;

KT_Contour_Set_Data* KT_Contour_Set_Data::clone() const {
  KT_Contour_Set_Data* copy = new KT_Contour_Set_Data(*this);
  if (copy == nullptr) throw std::bad_alloc();
  return copy;
}

void KT_Contour_Set_Data::add_contour(const KT_Point* points, int32_t count) {
  if (points == nullptr || count < 3) throw std::invalid_argument("a contour needs 3 points or more");
  if (count > INT32_MAX - point_count()) throw std::length_error("too many contour points");
  m_contour_sizes.reserve(m_contour_sizes.size() + 1);
  m_points.insert(m_points.end(), points, points + count);
  m_contour_sizes.push_back(count);
}

bool KT_Contour_Set_Data::point_inside(const KT_Point& point) const noexcept {
  if (point.x != point.x || point.y != point.y) return false;
  bool inside = false;
  std::size_t first = 0;
  for (const int32_t size : m_contour_sizes) {
    const KT_Point* contour = m_points.data() + first;
    for (std::size_t i = 0, j = size - 1; i < static_cast<std::size_t>(size); j = i++) {
      if (on_segment(point, contour[j], contour[i])) return true;
      if (ray_crosses(point, contour[j], contour[i])) inside = !inside;
    }
    first += size;
  }
  return inside;
}

// The host's contour set: its contours, copy and the even-odd point-in-contour test.
#include "morva/kt_contour_set.h"

#include <algorithm>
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
  m_contours.emplace_back(points, points + count);
}

bool KT_Contour_Set_Data::point_inside(const KT_Point& point) const noexcept {
  if (point.x != point.x || point.y != point.y) return false;
  bool inside = false;
  for (const std::vector<KT_Point>& contour : m_contours) {
    for (std::size_t i = 0, j = contour.size() - 1; i < contour.size(); j = i++) {
      if (on_segment(point, contour[j], contour[i])) return true;
      if (ray_crosses(point, contour[j], contour[i])) inside = !inside;
    }
  }
  return inside;
}

// The even-odd point-in-contour test taken edge by edge, so that the point test of a contour set
// and the clipping of a row (which hands it only the edges that reach the row) answer alike.
#pragma once

#include <algorithm>

#include "morva/kt_geometry.h"

class Edge_Parity {
 public:
  explicit Edge_Parity(const KT_Point& point) noexcept : m_point(point) {}

  // Whether edge a-b reaches the point's row: an edge that does not can neither hold the point nor
  // cross its ray.
  static bool reaches_row(float y, const KT_Point& a, const KT_Point& b) noexcept {
    return !(y < std::min(a.y, b.y) || y > std::max(a.y, b.y));
  }

  // Takes edge a-b into account; answers true when the point lies on it (the point is then inside,
  // whatever the other edges say).
  bool on_edge(const KT_Point& a, const KT_Point& b) noexcept {
    if (!reaches_row(m_point.y, a, b)) return false;  // the cheap test first: a row meets few edges
    if (on_segment(a, b)) return true;
    if (ray_crosses(a, b)) m_inside = !m_inside;
    return false;
  }
  // Inside after every edge was taken: the ray crossed an odd number of them.
  bool inside() const noexcept { return m_inside; }

 private:
  // True when the point lies on the segment a-b (ends included). Differences and the cross product
  // are taken in double, exact for positions whose differences a double holds exactly.
  bool on_segment(const KT_Point& a, const KT_Point& b) const noexcept {
    const KT_Point& p = m_point;
    const double cross = (double{b.x} - a.x) * (double{p.y} - a.y) - (double{b.y} - a.y) * (double{p.x} - a.x);
    return cross == 0.0 && p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
           p.y <= std::max(a.y, b.y);
  }
  // True when a ray from the point towards +x crosses the edge a-b. An edge counts for the lower of
  // its two ends only (half-open in y), so a ray through a vertex is counted once, and horizontal
  // edges never.
  bool ray_crosses(const KT_Point& a, const KT_Point& b) const noexcept {
    const KT_Point& p = m_point;
    if ((a.y > p.y) == (b.y > p.y)) return false;
    const double x_at_p = a.x + (double{p.y} - a.y) * (double{b.x} - a.x) / (double{b.y} - a.y);
    return p.x < x_at_p;
  }

  KT_Point m_point;
  bool m_inside = false;
};

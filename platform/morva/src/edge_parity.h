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
  // Whether edge a-b counts for the ray of row y: it does for the lower of its two ends only
  // (half-open in y), so a ray through a vertex is counted once, and horizontal edges never.
  static bool spans_row(float y, const KT_Point& a, const KT_Point& b) noexcept { return (a.y > y) != (b.y > y); }
  // Where edge a-b (not horizontal) meets row y. Every test of a crossing takes this expression, so
  // that the crossings a row clip sorts are the very values the point test compares with.
  static double crossing(float y, const KT_Point& a, const KT_Point& b) noexcept {
    return a.x + (double{y} - a.y) * (double{b.x} - a.x) / (double{b.y} - a.y);
  }
  // The cross product of b - a and p - a, 0 when p lies on the line through a and b. Differences
  // and products are taken in double, exact for positions whose differences a double holds exactly.
  // Along a row it is monotonic in p.x (each step rounds a monotonic function), so the positions of
  // a row on an edge are one run.
  static double cross(const KT_Point& p, const KT_Point& a, const KT_Point& b) noexcept {
    return (double{b.x} - a.x) * (double{p.y} - a.y) - (double{b.y} - a.y) * (double{p.x} - a.x);
  }
  // True when point p lies on the segment a-b (ends included).
  static bool on_segment(const KT_Point& p, const KT_Point& a, const KT_Point& b) noexcept {
    return cross(p, a, b) == 0.0 && p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) &&
           p.y >= std::min(a.y, b.y) && p.y <= std::max(a.y, b.y);
  }

  // Takes edge a-b into account; answers true when the point lies on it (the point is then inside,
  // whatever the other edges say).
  bool on_edge(const KT_Point& a, const KT_Point& b) noexcept {
    if (!reaches_row(m_point.y, a, b)) return false;  // the cheap test first: a row meets few edges
    if (on_segment(m_point, a, b)) return true;
    // A ray from the point towards +x crosses the edge.
    if (spans_row(m_point.y, a, b) && m_point.x < crossing(m_point.y, a, b)) m_inside = !m_inside;
    return false;
  }
  // Inside after every edge was taken: the ray crossed an odd number of them.
  bool inside() const noexcept { return m_inside; }

 private:
  KT_Point m_point;
  bool m_inside = false;
};

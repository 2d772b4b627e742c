// The host's contour set: its contours, copy and the even-odd point-in-contour test.
#include "morva/kt_contour_set.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <stdexcept>

#include "clip_intervals.h"
#include "edge_parity.h"

KT_Contour_Set_Data::~KT_Contour_Set_Data() = default;

// The caller owns the copy returned and must delete it.
KT_Contour_Set_Data* KT_Contour_Set_Data::clone() const {
  KT_Contour_Set_Data* copy = new KT_Contour_Set_Data(*this);
  if (copy == nullptr) throw std::bad_alloc();
  return copy;
}

void KT_Contour_Set_Data::add_contour(const KT_Point* points, int32_t count) {
  if (points == nullptr || count < 3) throw std::invalid_argument("a contour needs 3 points or more");
  // Written as a subtraction so that the total of points is checked against INT32_MAX without the
  // sum itself overflowing.
  if (count > INT32_MAX - point_count()) throw std::length_error("too many contour points");
  // Room for the size is made first, so the push_back after the points are inserted does not
  // allocate, and points and sizes stay in step.
  m_contour_sizes.reserve(m_contour_sizes.size() + 1);
  m_points.insert(m_points.end(), points, points + count);
  m_contour_sizes.push_back(count);
  // The cached clip no longer matches the contours; row_clip builds a new one on next use.
  m_clip.reset();
}

// Builds the clip on first use and shares it, so a caller's copy stays alive even if a later
// add_contour drops the cached one.
std::shared_ptr<Row_Clip> row_clip(const KT_Contour_Set_Data& set) {
  if (set.m_clip == nullptr) {
    set.m_clip = std::make_shared<Row_Clip>(set.points(), set.contour_sizes(), set.get_contour_count());
  }
  return set.m_clip;
}

bool KT_Contour_Set_Data::point_inside(const KT_Point& point) const noexcept {
  // A NaN coordinate fails x != x's opposite, so such a point is answered outside.
  if (point.x != point.x || point.y != point.y) return false;
  try {
    // If building the index runs out of memory, the code below answers by testing every edge
    // directly.
    return row_clip(*this)->index().point_inside(point);
  } catch (const std::bad_alloc&) {
    // No memory for the index: every edge is tested, which needs none.
  }
  Edge_Parity parity(point);
  std::size_t first = 0;
  for (const int32_t size : m_contour_sizes) {
    const KT_Point* contour = m_points.data() + first;
    // j trails i, so each contour is closed: for 3 points the edges are (2, 0), (0, 1) and (1, 2);
    // a point on any edge is answered inside at once.
    for (std::size_t i = 0, j = size - 1; i < static_cast<std::size_t>(size); j = i++) {
      if (parity.on_edge(contour[j], contour[i])) return true;
    }
    first += size;
  }
  return parity.inside();
}

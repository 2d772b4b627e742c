// Clipping a row against a contour set: between two places where an edge meets the row, every
// position is inside or every one is outside, so one point test decides a whole run. The tests
// take only the edges that reach the row, which answer as the whole set does.
#include "clip_intervals.h"

#include <algorithm>
#include <cmath>

#include "edge_parity.h"
#include "morva/kt_contour_set.h"

namespace {

using Edge = std::pair<KT_Point, KT_Point>;

// The edges of the set that reach row y, in the set's order.
std::vector<Edge> row_edges(const KT_Contour_Set_Data& set, float y) {
  std::vector<Edge> edges;
  const KT_Point* points = set.points();
  const int32_t* sizes = set.contour_sizes();
  int64_t first = 0;
  for (int32_t c = 0; c < set.get_contour_count(); ++c) {
    const KT_Point* contour = points + first;
    for (int64_t i = 0, j = sizes[c] - 1; i < sizes[c]; j = i++) {
      if (Edge_Parity::reaches_row(y, contour[j], contour[i])) edges.emplace_back(contour[j], contour[i]);
    }
    first += sizes[c];
  }
  return edges;
}

// The crossings are computed with the point test's own expression, so a position left of floor(x)
// or right of ceil(x) is on the same side of the edge for both.
void add_around(double x, int64_t low, int64_t high, std::vector<int64_t>& marks) {
  if (!(x >= low - 1.0 && x <= high + 1.0)) return;  // no column of the range near it (or not a number)
  const int64_t from = std::max<int64_t>(low, static_cast<int64_t>(std::floor(x)));
  const int64_t to = std::min<int64_t>(high, static_cast<int64_t>(std::ceil(x)));
  for (int64_t m = from; m <= to; ++m) marks.push_back(m);
}

// The places of row y where the status of a position can change: around each crossing of an edge
// of the row (computed as the point test computes it) and around each end of one that lies on it.
std::vector<int64_t> change_marks(const std::vector<Edge>& edges, double y, int64_t low, int64_t high) {
  std::vector<int64_t> marks;
  for (const auto& [a, b] : edges) {
    if (a.y == y) add_around(a.x, low, high, marks);
    if (b.y == y) add_around(b.x, low, high, marks);
    if (a.y != b.y) add_around(a.x + (y - a.y) * (double{b.x} - a.x) / (double{b.y} - a.y), low, high, marks);
  }
  std::sort(marks.begin(), marks.end());
  marks.erase(std::unique(marks.begin(), marks.end()), marks.end());
  return marks;
}

}  // namespace

void clip_intervals(const KT_Contour_Set_Data& set, int64_t y, int64_t low, int64_t high,
                    std::vector<Column_Run>& runs) {
  runs.clear();
  // Nothing outside the contours' bounding box is inside.
  const KT_Point* points = set.points();
  if (points == nullptr) return;
  float min_x = points[0].x, max_x = points[0].x, min_y = points[0].y, max_y = points[0].y;
  for (int32_t i = 1; i < set.point_count(); ++i) {
    min_x = std::min(min_x, points[i].x);
    max_x = std::max(max_x, points[i].x);
    min_y = std::min(min_y, points[i].y);
    max_y = std::max(max_y, points[i].y);
  }
  if (!(y >= min_y && y <= max_y)) return;
  if (!(min_x <= high && max_x >= low)) return;
  if (min_x > low) low = static_cast<int64_t>(std::ceil(min_x));
  if (max_x < high) high = static_cast<int64_t>(std::floor(max_x));
  if (low > high) return;
  const float row = static_cast<float>(y);
  const std::vector<Edge> edges = row_edges(set, row);
  auto inside = [&](int64_t x) {
    Edge_Parity parity(KT_Point{static_cast<float>(x), row, 0.0f});
    for (const auto& [a, b] : edges) {
      if (parity.on_edge(a, b)) return true;
    }
    return parity.inside();
  };
  auto keep = [&](int64_t from, int64_t to) {
    if (!runs.empty() && runs.back().second + 1 == from) {
      runs.back().second = to;
    } else {
      runs.emplace_back(from, to);
    }
  };
  int64_t next = low;  // first column not yet decided
  for (const int64_t mark : change_marks(edges, row, low, high)) {
    if (next < mark && inside(next)) keep(next, mark - 1);
    if (inside(mark)) keep(mark, mark);
    next = mark + 1;
  }
  if (next <= high && inside(next)) keep(next, high);
}

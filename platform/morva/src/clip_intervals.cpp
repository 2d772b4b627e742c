// Clipping a row against a set of contours. Its status changes only around the crossings of the
// edges that reach the row and at the ends of the runs of positions that lie on an edge, so one
// test decides each stretch between two such places. The tests of a row are answered together:
// positions rise along the row and what decides them is sorted once, so each test reads on from
// where the last one stopped; they answer as the set's point test does (edge_parity.h), whose own
// expressions they evaluate. As a scanline filler does, the edges of one row are walked on to the
// next, where they stay nearly in order.
#include "clip_intervals.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "edge_parity.h"

namespace {

// Sorts `values`, which are out of order only among close neighbours, by insertion.
template <class T, class Less>
void sort_nearly_sorted(std::vector<T>& values, Less less) {
  for (std::size_t i = 1; i < values.size(); ++i) {
    const T value = values[i];
    std::size_t j = i;
    for (; j > 0 && less(value, values[j - 1]); --j) values[j] = values[j - 1];
    values[j] = value;
  }
}

// Sorts `near` so, and merges `far` in, sorted apart.
template <class T, class Less>
void sort_near_and_far(std::vector<T>& near, std::vector<T>& far, Less less) {
  sort_nearly_sorted(near, less);
  if (far.empty()) return;
  std::sort(far.begin(), far.end(), less);
  const auto middle = static_cast<std::ptrdiff_t>(near.size());
  near.insert(near.end(), far.begin(), far.end());
  std::inplace_merge(near.begin(), near.begin() + middle, near.end(), less);
}

// The crossings are computed with the point test's own expression, so a position left of floor(x)
// or right of ceil(x) is on the same side of the edge for both.
void add_around(double x, int64_t low, int64_t high, std::vector<int64_t>& marks) {
  if (!(x >= low - 1.0 && x <= high + 1.0)) return;  // no column of the range near it (or not a number)
  const int64_t from = std::max<int64_t>(low, static_cast<int64_t>(std::floor(x)));
  const int64_t to = std::min<int64_t>(high, static_cast<int64_t>(std::ceil(x)));
  for (int64_t m = from; m <= to; ++m) marks.push_back(m);
}

// The first x of lo to hi for which `holds` is true, hi + 1 when there is none; `holds` is false up
// to some place and true from there. The search gallops out from `hint` (within lo to hi), so it
// costs the logarithm of how far the answer lies from there.
template <class Holds>
int64_t first_holding(int64_t lo, int64_t hi, int64_t hint, Holds&& holds) {
  int64_t below = lo - 1;  // known false (or before the range)
  int64_t above = hi + 1;  // known true (or after the range)
  if (holds(hint)) {
    above = hint;
    for (int64_t step = 1; above - step > below; step *= 2) {
      if (!holds(above - step)) {
        below = above - step;
        break;
      }
      above -= step;
    }
  } else {
    below = hint;
    for (int64_t step = 1; below + step < above; step *= 2) {
      if (holds(below + step)) {
        above = below + step;
        break;
      }
      below += step;
    }
  }
  while (above - below > 1) {
    const int64_t middle = below + (above - below) / 2;
    (holds(middle) ? above : below) = middle;
  }
  return above;
}

// The positions of row y within low to high that lie on the finite edge a-b (which reaches the
// row), as Edge_Parity::on_segment finds them: one run, or none (first > last).
Column_Run on_edge_run(float y, const KT_Point& a, const KT_Point& b, int64_t low, int64_t high) {
  constexpr Column_Run kNone{1, 0};
  const double first = std::max<double>(low, std::ceil(std::min(a.x, b.x)));
  const double last = std::min<double>(high, std::floor(std::max(a.x, b.x)));
  if (first > last) return kNone;
  const auto lo = static_cast<int64_t>(first);
  const auto hi = static_cast<int64_t>(last);
  if (a.y == b.y) return {lo, hi};  // along the row: the cross product is 0 all along it
  // The cross product, turned to rise along the row.
  const bool falls = double{b.y} - a.y > 0;
  auto rising = [&](int64_t x) {
    const double cross = Edge_Parity::cross(KT_Point{static_cast<float>(x), y, 0.0f}, a, b);
    return falls ? -cross : cross;
  };
  const double crossing = Edge_Parity::crossing(y, a, b);
  const int64_t hint =
      crossing >= first && crossing <= last ? static_cast<int64_t>(std::floor(crossing)) : (crossing < first ? lo : hi);
  const int64_t start = first_holding(lo, hi, hint, [&](int64_t x) { return rising(x) >= 0; });
  if (start > hi || rising(start) != 0) return kNone;
  return {start, first_holding(start, hi, start, [&](int64_t x) { return rising(x) > 0; }) - 1};
}

// Where a finite edge lies along row y: its crossing, or its left end when it lies along the row.
double place_along(const Indexed_Edge& edge, float y) {
  return edge.a.y == edge.b.y ? std::min(edge.a.x, edge.b.x) : Edge_Parity::crossing(y, edge.a, edge.b);
}

}  // namespace

void Row_Clip::runs(int64_t y, int64_t low, int64_t high, std::vector<Column_Run>& runs) {
  const auto kept = m_kept_rows.find(y);
  if (kept != m_kept_rows.end() && kept->second.low == low && kept->second.high == high) {
    const auto first = m_kept_runs.begin() + static_cast<std::ptrdiff_t>(kept->second.first);
    runs.assign(first, first + static_cast<std::ptrdiff_t>(kept->second.count));
    return;
  }
  clip(y, low, high, runs);
  if (m_kept_rows.size() >= kMaxKeptRows || m_kept_runs.size() + runs.size() > kMaxKeptRuns) {
    m_kept_rows.clear();
    m_kept_runs.clear();
  }
  if (runs.size() > kMaxKeptRuns) return;
  m_kept_rows[y] = Kept_Row{low, high, m_kept_runs.size(), runs.size()};
  m_kept_runs.insert(m_kept_runs.end(), runs.begin(), runs.end());
}

void Row_Clip::find_edges() {
  const Contour_Index& index = m_index;
  auto add = [&](const Indexed_Edge& edge) {
    m_active.push_back(Row_Edge{&edge, 0.0});
    return false;
  };
  const bool walk = m_has_active && std::fabs(m_row - m_active_row) <= 1.0f;
  if (walk) {
    std::erase_if(m_active, [&](const Row_Edge& r) { return !(r.edge->low <= m_row && m_row <= r.edge->high); });
    index.for_each_finite_edge_entering(m_active_row, m_row, add);
  } else {
    m_active.clear();
    index.for_each_finite_edge_reaching(m_row, add);
  }
  for (Row_Edge& r : m_active) r.key = place_along(*r.edge, m_row);
  auto by_place = [](const Row_Edge& a, const Row_Edge& b) { return a.key < b.key; };
  if (walk) {
    sort_nearly_sorted(m_active, by_place);  // the places move little from one row to the next
  } else {
    std::sort(m_active.begin(), m_active.end(), by_place);
  }
  m_active_row = m_row;
  m_has_active = true;
}

void Row_Clip::clip(int64_t y, int64_t low, int64_t high, std::vector<Column_Run>& runs) {
  runs.clear();
  // No shortcut through the contours' bounding box: with points far off, a crossing as the point
  // test computes it can lie outside the box.
  m_row = static_cast<float>(y);
  find_edges();
  m_marks.clear();
  m_far_marks.clear();
  m_crossings.clear();
  m_on_edge.clear();
  m_far_on_edge.clear();
  m_tested.clear();
  // Marks around each crossing of an edge of the row and around each end of one that lies on it;
  // those within a unit of the edge's place come in order with the edges, the others apart.
  auto mark_edge = [&](const Indexed_Edge& edge, double place) {
    auto near = [place](double x) { return x >= std::floor(place) && x <= std::ceil(place); };  // outlives the call
    auto mark_around = [&](double x) { add_around(x, low, high, near(x) ? m_marks : m_far_marks); };
    if (edge.a.y == m_row) mark_around(edge.a.x);
    if (edge.b.y == m_row) mark_around(edge.b.x);
    if (edge.a.y != edge.b.y) mark_around(edge.finite ? place : Edge_Parity::crossing(m_row, edge.a, edge.b));
    return near;
  };
  for (const Row_Edge& r : m_active) {
    const auto near = mark_edge(*r.edge, r.key);
    const KT_Point& a = r.edge->a;
    const KT_Point& b = r.edge->b;
    if (Edge_Parity::spans_row(m_row, a, b)) m_crossings.push_back(r.key);  // in order, as the edges are
    const Column_Run on = on_edge_run(m_row, a, b, low, high);
    if (on.first <= on.second) {
      (near(on.first) ? m_on_edge : m_far_on_edge).push_back(on);
      (near(on.first) ? m_marks : m_far_marks).push_back(on.first);
      (near(on.second) ? m_marks : m_far_marks).push_back(on.second);
    }
  }
  m_index.for_each_loose_edge_reaching(m_row, [&](const Indexed_Edge& edge) {
    mark_edge(edge, std::numeric_limits<double>::quiet_NaN());  // no place: every mark apart
    m_tested.push_back(&edge);
    return false;
  });
  sort_near_and_far(m_marks, m_far_marks, std::less<int64_t>());
  m_marks.erase(std::unique(m_marks.begin(), m_marks.end()), m_marks.end());
  sort_near_and_far(m_on_edge, m_far_on_edge, std::less<Column_Run>());
  m_next_crossing = 0;
  m_next_on_edge = 0;
  m_on_edge_end = std::numeric_limits<int64_t>::min();

  auto keep = [&](int64_t from, int64_t to) {
    if (!runs.empty() && runs.back().second + 1 == from) {
      runs.back().second = to;
    } else {
      runs.emplace_back(from, to);
    }
  };
  int64_t next = low;  // first column not yet decided
  for (const int64_t mark : m_marks) {
    if (next < mark && inside(next)) keep(next, mark - 1);
    if (inside(mark)) keep(mark, mark);
    next = mark + 1;
  }
  if (next <= high && inside(next)) keep(next, high);
}

bool Row_Clip::inside(int64_t x) {
  // The ray from x crosses the finite edges whose crossing lies right of x.
  while (m_next_crossing < m_crossings.size() && m_crossings[m_next_crossing] <= static_cast<double>(x)) {
    ++m_next_crossing;
  }
  const bool odd = (m_crossings.size() - m_next_crossing) % 2 != 0;
  while (m_next_on_edge < m_on_edge.size() && m_on_edge[m_next_on_edge].first <= x) {
    m_on_edge_end = std::max(m_on_edge_end, m_on_edge[m_next_on_edge++].second);
  }
  if (m_on_edge_end >= x) return true;
  if (m_tested.empty()) return odd;
  Edge_Parity parity(KT_Point{static_cast<float>(x), m_row, 0.0f});
  for (const Indexed_Edge* edge : m_tested) {
    if (parity.on_edge(edge->a, edge->b)) return true;
  }
  return odd != parity.inside();
}

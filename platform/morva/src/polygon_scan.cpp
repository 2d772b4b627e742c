// Polygon scan conversion: an edge list sorted by its lowest row, the edges active on a row, and
// each crossing rounded up exactly in integers.
#include "polygon_scan.h"

#include <algorithm>
#include <vector>

namespace {

struct Edge {
  int64_t low_y;   // the edge crosses rows low_y < y <= high_y
  int64_t high_y;
  int64_t x;  // at low_y
  int64_t dx;  // x change over the edge's height
  int64_t dy;  // high_y - low_y, above 0
};

// ceil(n / d) for d > 0.
int64_t ceil_div(__int128 n, __int128 d) {
  const __int128 q = n / d;
  return static_cast<int64_t>(q * d < n ? q + 1 : q);
}

// The first column x at or right of the edge's crossing of row y: the least x with x >= xc.
int64_t first_column(const Edge& e, int64_t y) {
  return ceil_div(static_cast<__int128>(e.x) * e.dy + static_cast<__int128>(y - e.low_y) * e.dx, e.dy);
}

}  // namespace

void fill_polygon(Run_Writer& writer, const KT_DCI_Point* points, int32_t count, int64_t pixel) {
  std::vector<Edge> edges;
  edges.reserve(count);
  for (int32_t i = 0, j = count - 1; i < count; j = i++) {
    const KT_DCI_Point& a = points[j];
    const KT_DCI_Point& b = points[i];
    if (a.y == b.y) continue;  // a horizontal edge crosses no row
    const KT_DCI_Point& low = a.y < b.y ? a : b;
    const KT_DCI_Point& high = a.y < b.y ? b : a;
    edges.push_back({low.y, high.y, low.x, int64_t{high.x} - low.x, int64_t{high.y} - low.y});
  }
  if (edges.empty()) return;
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.low_y < b.low_y; });
  int64_t top = edges.front().high_y;
  for (const Edge& e : edges) top = std::max(top, e.high_y);
  // Only the rows of the window are scanned.
  const int64_t first_row = std::max<int64_t>(edges.front().low_y + 1, 0);
  const int64_t last_row = std::min<int64_t>(top, writer.last_y());
  std::vector<const Edge*> active;
  std::vector<int64_t> columns;
  std::size_t next = 0;
  for (int64_t y = first_row; y <= last_row; ++y) {
    while (next < edges.size() && edges[next].low_y < y) active.push_back(&edges[next++]);
    std::erase_if(active, [y](const Edge* e) { return e->high_y < y; });
    columns.clear();
    for (const Edge* e : active) columns.push_back(first_column(*e, y));
    std::sort(columns.begin(), columns.end());
    // Even-odd: columns from an odd crossing up to the next one, that one excluded.
    for (std::size_t k = 0; k + 1 < columns.size(); k += 2) writer.fill(y, columns[k], columns[k + 1] - 1, pixel);
  }
}

// Building the row tree of a set's finite edges (an interval tree over y, split at the median end so
// that it is at most about log2(edges) deep) and the lists for walking the rows, and the point test
// over the edges of one row.
#include "contour_index.h"

#include <cmath>

Contour_Index::Contour_Index(const KT_Point* points, const int32_t* sizes, int32_t contour_count) {
  int64_t total = 0;
  for (int32_t c = 0; c < contour_count; ++c) total += sizes[c];
  m_edges.reserve(static_cast<std::size_t>(total));
  const KT_Point* contour = points;
  for (int32_t c = 0; c < contour_count; ++c) {
    for (int64_t i = 0, j = sizes[c] - 1; i < sizes[c]; j = i++) {
      const KT_Point& a = contour[j];
      const KT_Point& b = contour[i];
      const bool finite = std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y);
      m_edges.push_back(Indexed_Edge{a, b, std::min(a.y, b.y), std::max(a.y, b.y), finite});
      const auto e = static_cast<uint32_t>(m_edges.size() - 1);
      (finite ? m_by_low : m_loose).push_back(e);
    }
    contour += sizes[c];
  }
  std::sort(m_by_low.begin(), m_by_low.end(), [&](uint32_t a, uint32_t b) { return m_edges[a].low < m_edges[b].low; });
  m_by_high = m_by_low;
  std::sort(m_by_high.begin(), m_by_high.end(),
            [&](uint32_t a, uint32_t b) { return m_edges[a].high < m_edges[b].high; });
  std::vector<uint32_t> tree_edges = m_by_low;
  m_node_by_low.reserve(tree_edges.size());
  m_node_by_high.reserve(tree_edges.size());
  m_root = build(tree_edges);
}

int32_t Contour_Index::build(std::vector<uint32_t>& edges) {
  if (edges.empty()) return -1;
  // The median of all ends: fewer than half the edges lie wholly below it, fewer than half wholly
  // above, and the edge it is an end of reaches it.
  std::vector<float> ends;
  ends.reserve(2 * edges.size());
  for (const uint32_t e : edges) {
    ends.push_back(m_edges[e].low);
    ends.push_back(m_edges[e].high);
  }
  const auto middle = ends.begin() + static_cast<std::ptrdiff_t>(edges.size());
  std::nth_element(ends.begin(), middle, ends.end());
  const float center = *middle;
  std::vector<uint32_t> below, above;
  const auto node = static_cast<int32_t>(m_nodes.size());
  const auto first = static_cast<uint32_t>(m_node_by_low.size());
  // `edges` come by their lowest row, so the node's edges do too.
  for (const uint32_t e : edges) {
    if (m_edges[e].high < center) {
      below.push_back(e);
    } else if (m_edges[e].low > center) {
      above.push_back(e);
    } else {
      m_node_by_low.push_back(e);
      m_node_by_high.push_back(e);
    }
  }
  std::sort(m_node_by_high.begin() + first, m_node_by_high.end(),
            [&](uint32_t a, uint32_t b) { return m_edges[a].high > m_edges[b].high; });
  m_nodes.push_back(Node{center, first, static_cast<uint32_t>(m_node_by_low.size()), -1, -1});
  edges.clear();
  edges.shrink_to_fit();
  const int32_t below_node = build(below);
  const int32_t above_node = build(above);
  m_nodes[node].below = below_node;
  m_nodes[node].above = above_node;
  return node;
}

bool Contour_Index::point_inside(const KT_Point& point) const noexcept {
  if (point.x != point.x || point.y != point.y) return false;
  Edge_Parity parity(point);
  // Edges that do not reach the point's row take no part in the test.
  const bool on_edge =
      for_each_edge_reaching(point.y, [&](const Indexed_Edge& edge) { return parity.on_edge(edge.a, edge.b); });
  return on_edge || parity.inside();
}

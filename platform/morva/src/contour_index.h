// Contour_Index: the edges of a set of contours sorted by the rows they reach, built once per set,
// so that the edges meeting a row are found at the cost of what meets it rather than of all the
// set holds: a tree for any row, and the edges by their lowest and highest rows for a walk from one
// row to the next. The point test and the clipping of rows both read it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "edge_parity.h"
#include "morva/kt_geometry.h"

struct Indexed_Edge {
  KT_Point a;  // the edge runs from a to b, as its contour does
  KT_Point b;
  float low = 0.0f;  // the rows it reaches: low <= y <= high (finite edges)
  float high = 0.0f;
  // Every coordinate a finite number: the point test's differences and products then stay finite,
  // and its cross product is monotonic along a row (edge_parity.h).
  bool finite = false;
};

class Contour_Index {
 public:
  // The closed contours of `contour_count` sizes (each 3 or more) whose points follow one another
  // in `points`. Throws std::bad_alloc when memory runs out.
  Contour_Index(const KT_Point* points, const int32_t* sizes, int32_t contour_count);

  // KT_Contour_Set_Data::point_inside for these contours.
  bool point_inside(const KT_Point& point) const noexcept;

  // Each of these calls visit(edge) for the edges it names, in no set order, until visit answers
  // true, and answers whether it did. Rows are numbers.
  // The edges that reach row y (Edge_Parity::reaches_row).
  template <class Visit>
  bool for_each_edge_reaching(float y, Visit&& visit) const {
    return for_each_loose_edge_reaching(y, visit) || for_each_finite_edge_reaching(y, visit);
  }
  // The edges that are not finite and reach row y.
  template <class Visit>
  bool for_each_loose_edge_reaching(float y, Visit&& visit) const;
  // The finite edges that reach row y.
  template <class Visit>
  bool for_each_finite_edge_reaching(float y, Visit&& visit) const;
  // The finite edges that reach row y but not row `from`, for y above `from` or below it.
  template <class Visit>
  bool for_each_finite_edge_entering(float from, float y, Visit&& visit) const;

 private:
  // The finite edges that reach a centre row, and the nodes of those wholly below and wholly above.
  struct Node {
    float center = 0.0f;
    uint32_t first = 0;  // the node's edges: m_node_by_low[first, last) and m_node_by_high[first, last)
    uint32_t last = 0;
    int32_t below = -1;
    int32_t above = -1;
  };

  // Makes the node of `edges` (indices into m_edges) and those under it; -1 when there are none.
  int32_t build(std::vector<uint32_t>& edges);

  std::vector<Indexed_Edge> m_edges;
  std::vector<uint32_t> m_loose;  // the edges that are not finite: tested on every row
  std::vector<Node> m_nodes;
  int32_t m_root = -1;
  std::vector<uint32_t> m_node_by_low;   // each node's edges by their lowest row, upwards
  std::vector<uint32_t> m_node_by_high;  // each node's edges by their highest row, downwards
  std::vector<uint32_t> m_by_low;        // every finite edge by its lowest row, upwards
  std::vector<uint32_t> m_by_high;       // every finite edge by its highest row, upwards
};

template <class Visit>
bool Contour_Index::for_each_loose_edge_reaching(float y, Visit&& visit) const {
  for (const uint32_t e : m_loose) {
    const Indexed_Edge& edge = m_edges[e];
    if (Edge_Parity::reaches_row(y, edge.a, edge.b) && visit(edge)) return true;
  }
  return false;
}

template <class Visit>
bool Contour_Index::for_each_finite_edge_reaching(float y, Visit&& visit) const {
  for (int32_t n = m_root; n >= 0;) {
    const Node& node = m_nodes[n];
    if (y < node.center) {
      // Every edge of the node reaches up to its centre: those starting at or below y meet it.
      for (uint32_t k = node.first; k < node.last && m_edges[m_node_by_low[k]].low <= y; ++k) {
        if (visit(m_edges[m_node_by_low[k]])) return true;
      }
      n = node.below;
    } else if (y > node.center) {
      for (uint32_t k = node.first; k < node.last && m_edges[m_node_by_high[k]].high >= y; ++k) {
        if (visit(m_edges[m_node_by_high[k]])) return true;
      }
      n = node.above;
    } else {
      for (uint32_t k = node.first; k < node.last; ++k) {
        if (visit(m_edges[m_node_by_low[k]])) return true;
      }
      n = -1;
    }
  }
  return false;
}

template <class Visit>
bool Contour_Index::for_each_finite_edge_entering(float from, float y, Visit&& visit) const {
  if (y > from) {
    // Reaching y but not `from` below it: starting above `from`, at or below y, ending at or above y.
    auto k = std::upper_bound(m_by_low.begin(), m_by_low.end(), from,
                              [&](float row, uint32_t e) { return row < m_edges[e].low; });
    for (; k != m_by_low.end() && m_edges[*k].low <= y; ++k) {
      if (m_edges[*k].high >= y && visit(m_edges[*k])) return true;
    }
  } else if (y < from) {
    auto k = std::lower_bound(m_by_high.begin(), m_by_high.end(), y,
                              [&](uint32_t e, float row) { return m_edges[e].high < row; });
    for (; k != m_by_high.end() && m_edges[*k].high < from; ++k) {
      if (m_edges[*k].low <= y && visit(m_edges[*k])) return true;
    }
  }
  return false;
}

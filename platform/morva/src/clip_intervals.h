// The columns of one renderer row that a set of contours keeps: the exact runs of whole positions
// for which KT_Contour_Set_Data::point_inside answers true, found from the edges that reach the row.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "contour_index.h"

class KT_Contour_Set_Data;

// Columns first to last, both included.
using Column_Run = std::pair<int64_t, int64_t>;

class Row_Clip {
 public:
  // Rows clipped and kept for the next asking: at most this many rows, and runs in all.
  static constexpr std::size_t kMaxKeptRows = std::size_t{1} << 16;
  static constexpr std::size_t kMaxKeptRuns = std::size_t{1} << 18;

  // Clips by the contours as Contour_Index takes them (copied). Not copyable: the edges of the last
  // row point into its own index. Throws std::bad_alloc when memory runs out.
  Row_Clip(const KT_Point* points, const int32_t* sizes, int32_t contour_count)
      : m_index(points, sizes, contour_count) {}
  Row_Clip(const Row_Clip&) = delete;
  Row_Clip& operator=(const Row_Clip&) = delete;

  const Contour_Index& index() const noexcept { return m_index; }

  // Replaces `runs` with the runs of row `y` within columns `low` to `high` (`low` <= `high`, all
  // within +/-2^24 so that the positions are exact floats) whose positions (x, y) the contours
  // keep, in ascending order. A row costs what reaches it: the edges of the row asked before are
  // walked on to a row next to it, and a row asked again with the same columns is answered from the
  // rows kept (when they are full they are forgotten). Throws std::bad_alloc when memory runs out.
  void runs(int64_t y, int64_t low, int64_t high, std::vector<Column_Run>& runs);

 private:
  struct Kept_Row {
    int64_t low;
    int64_t high;
    std::size_t first;  // its runs in m_kept_runs
    std::size_t count;
  };
  // A finite edge of the row and its place along it: where it crosses the row, or its left end when
  // it lies along the row.
  struct Row_Edge {
    const Indexed_Edge* edge;
    double key;
  };

  void clip(int64_t y, int64_t low, int64_t high, std::vector<Column_Run>& runs);
  // Makes m_active the finite edges that reach m_row, by their place along it.
  void find_edges();
  // Whether position x of the row being clipped is inside, for x rising from one call to the next.
  bool inside(int64_t x);

  Contour_Index m_index;
  std::unordered_map<int64_t, Kept_Row> m_kept_rows;
  std::vector<Column_Run> m_kept_runs;
  // The finite edges of the last row clipped, kept for walking on to the next.
  std::vector<Row_Edge> m_active;
  float m_active_row = 0.0f;
  bool m_has_active = false;
  // The row being clipped: its y, the places where the status of a position can change (marks), and
  // what decides the status of a position: the crossings of the finite edges that count for the
  // ray, the runs of positions that lie on a finite edge, and the edges that are not finite, tested
  // position by position. Marks and runs near their edge's place come in nearly sorted; the others
  // are sorted apart and merged in.
  float m_row = 0.0f;
  std::vector<int64_t> m_marks;
  std::vector<int64_t> m_far_marks;
  std::vector<double> m_crossings;
  std::vector<Column_Run> m_on_edge;
  std::vector<Column_Run> m_far_on_edge;
  std::vector<const Indexed_Edge*> m_tested;
  // How far inside() has come along them.
  std::size_t m_next_crossing = 0;
  std::size_t m_next_on_edge = 0;
  int64_t m_on_edge_end = 0;
};

// The clip of `set` as it stands (its index and the rows clipped so far), made on its first use and
// kept with the set until a contour is added. Throws std::bad_alloc when memory runs out.
std::shared_ptr<Row_Clip> row_clip(const KT_Contour_Set_Data& set);

// KT_Contour_Set_Data: the host's counted set of closed contours that clips a rendition, with its
// point-in-contour test.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "morva/kt_counted.h"
#include "morva/kt_geometry.h"

class Row_Clip;

class MORVA_API KT_Contour_Set_Data : public KT_Counted {
 public:
  // No contours: no point is inside.
  KT_Contour_Set_Data() = default;
  KT_Contour_Set_Data(const KT_Contour_Set_Data& other) = default;
  ~KT_Contour_Set_Data() override;

  // A copy of the contours and the serial with no reference taken. Throws std::bad_alloc when
  // memory runs out.
  KT_Contour_Set_Data* clone() const override;

  // Adds the closed contour through `count` points (the last joins the first). Throws
  // std::invalid_argument for null points or a count below 3, std::length_error when the set would
  // hold more than INT32_MAX points (nothing added in either case), std::bad_alloc when memory runs
  // out.
  void add_contour(const KT_Point* points, int32_t count);
  // The host's words of the set: the number of contours (byte 16), the number of points of each
  // contour (byte 24), every contour's points one after another (byte 28) and their total (byte 40).
  // The arrays live as long as the set is unchanged; null when there are no contours.
  int32_t get_contour_count() const noexcept { return static_cast<int32_t>(m_contour_sizes.size()); }
  const int32_t* contour_sizes() const noexcept { return m_contour_sizes.empty() ? nullptr : m_contour_sizes.data(); }
  const KT_Point* points() const noexcept { return m_points.empty() ? nullptr : m_points.data(); }
  int32_t point_count() const noexcept { return static_cast<int32_t>(m_points.size()); }

  // Whether (x, y) of `point` lies in the set, z ignored. Rule: even-odd over all contours
  // together (a contour inside another cuts a hole); a point on any edge or vertex is inside.
  // A coordinate that is not a number is never inside. The first test sorts the set's edges by the
  // rows they reach, once for the set as it stands, so that a test costs what reaches its row.
  bool point_inside(const KT_Point& point) const noexcept;

 private:
  // The clip of the set as it stands: its edges by row and the rows clipped so far, made on first
  // use (the library's callers are on one thread); a copy shares it, adding a contour drops it.
  friend std::shared_ptr<Row_Clip> row_clip(const KT_Contour_Set_Data& set);

  std::vector<int32_t> m_contour_sizes;
  std::vector<KT_Point> m_points;
  mutable std::shared_ptr<Row_Clip> m_clip;
};

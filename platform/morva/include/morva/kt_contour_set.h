// KT_Contour_Set_Data: the host's counted set of closed contours that clips a rendition, with its
// point-in-contour test.
#pragma once

#include <cstdint>
#include <vector>

#include "morva/kt_counted.h"
#include "morva/kt_geometry.h"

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
  // std::invalid_argument for null points or a count below 3 (nothing added), std::bad_alloc
  // when memory runs out.
  void add_contour(const KT_Point* points, int32_t count);
  int32_t get_contour_count() const noexcept { return static_cast<int32_t>(m_contours.size()); }

  // Whether (x, y) of `point` lies in the set, z ignored. Rule: even-odd over all contours
  // together (a contour inside another cuts a hole); a point on any edge or vertex is inside.
  // A coordinate that is not a number is never inside.
  bool point_inside(const KT_Point& point) const noexcept;

 private:
  std::vector<std::vector<KT_Point>> m_contours;
};

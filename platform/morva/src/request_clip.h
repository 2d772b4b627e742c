// Request_Clip: the clipping contours of an image request, taken once and kept from one fetch to
// the next while they stay the same, and the columns of a source row that they keep, found by row
// runs (clip_intervals.h) rather than a point test per pixel.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "clip_intervals.h"
#include "morva/kt_image_source.h"

class Request_Clip {
 public:
  // Takes the request's contours (its clipping points, contour count and sizes), or keeps those
  // taken when they are the same; false when they are not well formed: no sizes, no contour, a
  // contour of fewer than 3 points, or more than INT32_MAX points in all. Throws std::bad_alloc.
  bool use(const KT_Image_Request& request);

  // Sets kept[j] (j = 0 to width - 1) to whether the contours keep the renderer position that the
  // request's `transform` gives source column x0 + j of source row `row`, as
  // KT_Contour_Set_Data::point_inside answers for that position in floats. When the transform
  // moves the image by whole positions only, the row is clipped as runs.
  void keep_row(const double* transform, int64_t x0, int64_t row, int64_t width, std::vector<uint8_t>& kept);

 private:
  std::vector<int32_t> m_points;  // as the request gave them: x, y per point
  std::vector<int32_t> m_sizes;
  std::shared_ptr<Row_Clip> m_clip;
  std::vector<Column_Run> m_runs;
};

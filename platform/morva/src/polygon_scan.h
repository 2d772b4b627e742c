// The fill rule of the standard rasterisers: the rows and columns of a polygon's pixels, scanned
// over the rows of the window only.
#pragma once

#include <cstdint>

#include "morva/kt_geometry.h"
#include "run_writer.h"

// Fills the closed polygon through `count` points (count >= 3) with `pixel` through `writer`, by
// the even-odd, top-left rule of kt_standard_draw.h.
void fill_polygon(Run_Writer& writer, const KT_DCI_Point* points, int32_t count, int64_t pixel);

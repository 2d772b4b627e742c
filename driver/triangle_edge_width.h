// The edge width that the triangle hook hands the host's polygon filler.
#pragma once

#include <cstdint>

// The line weight (0 or less: 1.0) of a tenth of an inch at `dpi`, worked out in single precision
// (dpi x 0.1 x weight), truncated to whole dots and at least 1; INT32_MAX beyond the 32-bit range.
int32_t triangle_edge_width(int32_t dpi, float weight);

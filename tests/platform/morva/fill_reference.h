// The fill rule of the standard rasterisers stated per pixel, for the tests: an even-odd count of
// the edges whose crossing of the pixel's row lies at or left of the pixel, decided with exact
// integer comparisons and no scan conversion.
#pragma once

#include <morva/kt_geometry.h>

#include <algorithm>
#include <cstdint>
#include <vector>

inline bool reference_inside(const std::vector<KT_DCI_Point>& polygon, int64_t x, int64_t y) {
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const KT_DCI_Point& a = polygon[j];
    const KT_DCI_Point& b = polygon[i];
    if (!(std::min(a.y, b.y) < y && y <= std::max(a.y, b.y))) continue;
    // The crossing xc = a.x + (y - a.y)(b.x - a.x)/(b.y - a.y) lies at or left of x.
    const __int128 across = static_cast<__int128>(x - a.x) * (int64_t{b.y} - a.y);
    const __int128 along = static_cast<__int128>(y - a.y) * (int64_t{b.x} - a.x);
    if (b.y > a.y ? across >= along : across <= along) inside = !inside;
  }
  return inside;
}

// Size and Point: the image sizes and positions of the imaging library, in whole pixels.
#pragma once

#include <cstdint>

namespace Pxm {

// Columns by rows.
struct Size {
  int32_t width = 0;
  int32_t height = 0;
};

// Column x, row y; row 0 is the top row of an image.
struct Point {
  int32_t x = 0;
  int32_t y = 0;
};

}  // namespace Pxm

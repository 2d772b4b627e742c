// Image_Crops: what the host hands the renderer of a drawing's `image` placements: of each image
// file its pixels in host colours, its own rows when it holds them so, otherwise one copy of the
// part that its placements can land in the window only.
#pragma once

#include <cstdint>
#include <vector>

#include <morva/kt_geometry.h>
#include <morva/kt_shared_image.h>
#include <morva/kt_values.h>

#include "host/drawing.h"
#include "host/large_buffer.h"

class Image_Crops {
 public:
  // Keeps a reference to `drawing`, which must outlive it.
  explicit Image_Crops(const Drawing& drawing) : m_drawing(drawing) {}

  // The part of the `image` placement `command` that lands in the window whose last column and row
  // are `window` (positions 0 to these are drawn): its pixels in host colours (blue lowest), with
  // its top left pixel's position in `corner`. Wholly outside the window, an image of no pixels at
  // the placement's corner. The pixels are the image file's own rows when it holds host colours,
  // otherwise its one copy, shared by all its placements: that file's rectangle around every part
  // its placements land in the window, converted when a placement first needs it and kept while
  // the window stays. The answer's pixels stay valid until a call with another window. Throws
  // std::bad_alloc when memory runs out.
  KT_Shared_Image_Data part(const Drawing_Command& command, const KT_Int_XY& window, KT_DCI_Point& corner);
  // The pixels the copies made so far for the current window hold, of all files together.
  int64_t held_pixels() const;

 private:
  // Columns and rows of an image (row 0 the top); empty when either count is not positive.
  struct Area {
    int64_t column = 0;
    int64_t row = 0;
    int64_t columns = 0;
    int64_t rows = 0;
    bool empty() const { return columns <= 0 || rows <= 0; }
  };

  Area visible(const Drawing_Command& command) const;
  void cover(const KT_Int_XY& window);
  const Large_Buffer<uint32_t>& pixels_of(size_t image);

  const Drawing& m_drawing;
  KT_Int_XY m_window;
  bool m_covered = false;                       // whether m_areas were worked out for m_window
  std::vector<Area> m_areas;                    // per image file: the rectangle its placements land in
  std::vector<Large_Buffer<uint32_t>> m_pixels;  // per image file: that rectangle in host colours, once made
};

// The dot hooks (one pixel up to 400 dpi, a block above) and the hook that clears the page.
#include <morva/kt_counted.h>
#include <pixmill/image.h>

#include <algorithm>

#include "driver/page_pixel.h"
#include "driver/rasterdraw.h"
#include "driver/rasterdraw_support.h"

namespace {

constexpr const wchar_t* kDotOrigin = L"raster_plotter_draw_dci_dot";
constexpr const wchar_t* kBlockDotOrigin = L"raster_plotter_draw_over400dpi_dci_dot";
constexpr const wchar_t* kClearOrigin = L"raster_plotter_clear_drawing_buffer";

// Above this resolution a dot is a block of 4 x 4 pixels, up to it one of 2 x 2.
constexpr int32_t kLargeBlockDpi = 600;

bool is_black(uint32_t color) { return (color & kRgbMask) == 0; }

// The page pixel of a dot: `color` when given (blue in its lowest byte), else the rendition's, in
// the form of the colour system; no colour substitution. Throws the record of `origin` for an
// unknown colour system.
uint32_t dot_pixel(const RASTER_Driver& device, const KT_Rendition* rendition, const uint32_t* color,
                   const wchar_t* origin) {
  const KT_Rendition_Color& own = *rendition_color(rendition);
  const uint32_t value = color != nullptr ? *color : own.color;
  switch (device.color_system()) {
    case KT_ResColorMem::COLOR_PALETTE:
      return color != nullptr ? (*color & 0xFF) : own.color_index;
    case KT_ResColorMem::COLOR_RGB:
      return page_pixel_from_host(value);
    case KT_ResColorMem::COLOR_BITONAL:
      // The bit marks ink: black on a light background, any colour but black on a black one.
      return is_black(device.background_color()) ? (is_black(value) ? 0 : 1) : (is_black(value) ? 1 : 0);
    default:
      ThrowDrawFailure(origin, kDetailColorSystem);
  }
}

// Whether the contour set (none: everywhere) holds the point.
bool inside(const KT_Contour_Set_Data* contours, float x, float y, float z) {
  return contours == nullptr || contours->point_inside(KT_Point{x, y, z});
}

}  // namespace

void raster_plotter_draw_dci_dot(const KT_Renderer_Data* object, const KT_Rendition* rendition,
                                 const KT_DCI_Point* point, const uint32_t* color) {
  RASTER_Driver& device = drawing_device(object);
  if (!start_drawing(device, true) || point == nullptr) return;
  if (!on_page(device, point->x, point->y)) return;
  const KT_Counted_Pointer<KT_Contour_Set_Data> contours(rendition_contour_set(rendition));
  if (!inside(contours.get(), static_cast<float>(point->x), static_cast<float>(point->y),
              static_cast<float>(point->z))) {
    return;
  }
  const uint32_t pixel = dot_pixel(device, rendition, color, kDotOrigin);
  Page_Writer(device).put(device.color_system(), page_column(device, point->x), page_row(device, point->y), pixel);
}

void raster_plotter_draw_over400dpi_dci_dot(const KT_Renderer_Data* object, const KT_Rendition* rendition,
                                            const KT_DCI_Point* point, const uint32_t* color) {
  RASTER_Driver& device = drawing_device(object);
  if (!start_drawing(device, true) || point == nullptr) return;
  const uint32_t pixel = dot_pixel(device, rendition, color, kBlockDotOrigin);
  const int64_t x = int64_t{point->x} + device.page_origin_x();
  const int64_t y = int64_t{point->y} + device.page_origin_y();
  const int64_t width = device.page_width();
  const int64_t height = device.page_height();

  // The block's first column and row and its side, kept on the page near its edges.
  int64_t c0 = 0;
  int64_t r0 = 0;
  int side = 0;
  if (device.dpi() > kLargeBlockDpi) {
    side = 4;
    c0 = x > width - 3 ? width - 3 : (x > 0 ? x - 1 : x);
    r0 = std::min(std::max<int64_t>(height - y - 2, 0), height - 3);
  } else {
    side = 2;
    c0 = std::min(x, width - 1);
    r0 = height - std::min(y + 1, height);
  }

  const Page_Writer writer(device);
  const KT_Counted_Pointer<KT_Contour_Set_Data> contours(rendition_contour_set(rendition));
  const auto z = static_cast<float>(point->z);
  // Column by column, each column top down.
  for (int i = 0; i < side; ++i) {
    for (int j = 0; j < side; ++j) {
      const int64_t column = c0 + i;
      const int64_t row = r0 + j;
      if (!writer.inside(column, row)) continue;
      if (!inside(contours.get(), static_cast<float>(column), static_cast<float>(height - row), z)) continue;
      writer.put(device.color_system(), column, row, pixel);
    }
  }
}

void raster_plotter_clear_drawing_buffer(const KT_Renderer_Data* object) {
  RASTER_Driver& device = drawing_device(object);
  start_drawing(device, false);
  switch (device.color_system()) {
    case KT_ResColorMem::COLOR_PALETTE:
    case KT_ResColorMem::COLOR_RGB:
    case KT_ResColorMem::COLOR_BITONAL:
      if (device.page_image().image() != nullptr) device.page_image().image()->clear();
      break;
    default:
      ThrowDrawFailure(kClearOrigin, kDetailColorSystem);
  }
}

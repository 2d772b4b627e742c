// What every draw hook shares: the device behind the renderer's object word, the common start, the
// page positions of renderer coordinates, the rendition fields the hooks read, the page writer that
// keeps every pixel inside the page image, and the hooks' failure records.
#pragma once

#include <morva/kt_actions.h>
#include <morva/kt_contour_set.h>
#include <pixmill/image_context.h>
#include <windows.h>

#include <cstdint>

#include "driver/raster.h"
#include "frame/failure_texts.h"

// The device that the renderer hands a hook as its object.
RASTER_Driver& drawing_device(const KT_Renderer_Data* device);

// The common start of a hook: the device becomes the current driver; then, when `abort_test` is
// set and the page's abort monitor reports the plot cancelled, the page image is released and the
// answer is false (the hook draws nothing). True otherwise.
bool start_drawing(RASTER_Driver& device, bool abort_test);

// Whether renderer position (x, y) lies on the page: 0 <= x <= page width, 0 <= y <= page height.
bool on_page(const RASTER_Driver& device, int64_t x, int64_t y);
// The page image's column and row of renderer position (x, y), page origin added.
int64_t page_column(const RASTER_Driver& device, int64_t x);
int64_t page_row(const RASTER_Driver& device, int64_t y);

// The rendition's fields; a missing record reads as none: no contour set, colour 0 and index 0,
// weight 0, mode 0.
KT_Contour_Set_Data* rendition_contour_set(const KT_Rendition* rendition);
const KT_Rendition_Color* rendition_color(const KT_Rendition* rendition);
float rendition_line_weight(const KT_Rendition* rendition);
int32_t rendition_mode(const KT_Rendition* rendition);

// Writes pixels of the page image of the colour system; every position outside the image is
// skipped here, so nothing is ever handed to the image context outside the image. Without a page
// image nothing is written. A write the page image has no memory for throws std::bad_alloc, which
// passes through the hooks to the host (the page is then not printed).
class Page_Writer {
 public:
  explicit Page_Writer(RASTER_Driver& device) noexcept;

  bool has_image() const noexcept { return m_context != nullptr; }
  int32_t width() const noexcept { return m_width; }
  int32_t height() const noexcept { return m_height; }
  bool inside(int64_t column, int64_t row) const noexcept {
    return column >= 0 && column < m_width && row >= 0 && row < m_height;
  }
  // One pixel of the colour system 0, 1 or 2 (put8, put32, put1).
  void put(int32_t color_system, int64_t column, int64_t row, uint32_t value) const;
  // Pixels left + first to left + end - 1 of 1-bit page row `row` from the bits of `bits` (pixel k
  // is bit 7 - k % 8 of byte k / 8); the caller keeps them inside the image (visible_span).
  void put_bits(int64_t row, int64_t left, int64_t first, int64_t end, const unsigned char* bits) const;
  Pxm::ImageContext& context() const noexcept { return *m_context; }

 private:
  Pxm::ImageContext* m_context;
  int32_t m_width;
  int32_t m_height;
};

// The columns [first, end) of a run of `count` pixels starting at page column `start` that lie in
// an image `width` pixels wide, as offsets into the run; empty (first >= end) when none does.
struct Visible_Span {
  int64_t first = 0;
  int64_t end = 0;
};
Visible_Span visible_span(int64_t start, int64_t count, int32_t width);

// Throws KT_Severe_Error 102 ("Device initialization failure") with `origin` (a static text),
// detail text `detail` of the resource library as its item and the revision text of rasterdraw.
[[noreturn]] void ThrowDrawFailure(const wchar_t* origin, UINT detail);

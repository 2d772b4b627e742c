// The draw hooks' shared steps: device, common start, page positions, rendition fields, page writer
// and failure records.
#include "driver/rasterdraw_support.h"

#include <morvaconf/kt_exception.h>

#include <algorithm>

#include "frame/failure_texts.h"
#include "frame/mfcdll1_app.h"

RASTER_Driver& drawing_device(const KT_Renderer_Data* device) {
  // The renderer hands back the object that the device bound with its hooks: the device itself.
  return *const_cast<RASTER_Driver*>(static_cast<const RASTER_Driver*>(device));
}

// The device becomes the current driver before the abort test, so it is set even when the hook
// then draws nothing.
bool start_drawing(RASTER_Driver& device, bool abort_test) {
  device.set_current_driver(&device);
  if (!abort_test) return true;
  // On a cancelled plot the page image is released before answering false, so the hook returns
  // without drawing.
  if (device.abort_requested() != 0) {
    device.page_image().release();
    return false;
  }
  return true;
}

bool on_page(const RASTER_Driver& device, int64_t x, int64_t y) {
  // Both bounds are inclusive: x equal to the page width still counts as on the page.
  // Page_Writer::inside excludes its width, so such a point is still skipped when written.
  return x >= 0 && x <= device.page_width() && y >= 0 && y <= device.page_height();
}

int64_t page_column(const RASTER_Driver& device, int64_t x) { return x + device.page_origin_x(); }

// Renderer y grows upwards and image rows grow downwards, so the row is mirrored. With page height
// 1000 and origin 0, y = 0 gives row 1000 and y = 1000 gives row 0.
int64_t page_row(const RASTER_Driver& device, int64_t y) { return device.page_height() - (y + device.page_origin_y()); }

namespace {

const KT_Rendition_Data* rendition_data(const KT_Rendition* rendition) {
  return rendition != nullptr ? rendition->data : nullptr;
}

}  // namespace

KT_Contour_Set_Data* rendition_contour_set(const KT_Rendition* rendition) {
  const KT_Rendition_Data* data = rendition_data(rendition);
  return data != nullptr && data->clip != nullptr ? data->clip->contour_set : nullptr;
}

const KT_Rendition_Color* rendition_color(const KT_Rendition* rendition) {
  // A single default record is shared by every call that finds no colour, so callers always get a
  // non-null pointer.
  static const KT_Rendition_Color kNone;
  const KT_Rendition_Data* data = rendition_data(rendition);
  return data != nullptr && data->color != nullptr ? data->color : &kNone;
}

float rendition_line_weight(const KT_Rendition* rendition) {
  const KT_Rendition_Data* data = rendition_data(rendition);
  return data != nullptr && data->line != nullptr ? data->line->weight : 0.0f;
}

int32_t rendition_mode(const KT_Rendition* rendition) {
  const KT_Rendition_Data* data = rendition_data(rendition);
  return data != nullptr && data->mode != nullptr ? data->mode->mode : 0;
}

Page_Writer::Page_Writer(RASTER_Driver& device) noexcept
    : m_context(device.page_image().context()),
      m_width(device.page_image().width()),
      m_height(device.page_image().height()) {}

void Page_Writer::put(int32_t color_system, int64_t column, int64_t row, uint32_t value) const {
  // The bounds test comes before the casts, so only positions inside the 32-bit image size are
  // narrowed.
  if (m_context == nullptr || !inside(column, row)) return;
  const auto x = static_cast<int32_t>(column);
  const auto y = static_cast<int32_t>(row);
  switch (color_system) {
    case KT_ResColorMem::COLOR_PALETTE:
      m_context->put8(x, y, value);
      break;
    case KT_ResColorMem::COLOR_RGB:
      m_context->put32(x, y, value);
      break;
    case KT_ResColorMem::COLOR_BITONAL:
      m_context->put1(x, y, value);
      break;
    default:
      break;
  }
}

void Page_Writer::put_bits(int64_t row, int64_t left, int64_t first, int64_t end,
                           const unsigned char* bits) const {
  if (m_context == nullptr || first >= end) return;
  // With no pixels cut off on the left, the run starts on a byte and goes to the context as one
  // row, `end` being its pixel count.
  if (first == 0) {
    m_context->putRow(static_cast<int32_t>(row), static_cast<int32_t>(left), static_cast<int32_t>(end), bits);
    return;
  }
  // A run that starts left of the image: its visible bits do not start on a byte.
  for (int64_t k = first; k < end; ++k) {
    // Pixel k = 10, for example, is byte 1, bit 7 - 2 = 5.
    m_context->put1(static_cast<int32_t>(left + k), static_cast<int32_t>(row), bits[k / 8] >> (7 - k % 8) & 1);
  }
}

Visible_Span visible_span(int64_t start, int64_t count, int32_t width) {
  // Example: start -5, count 20, width 10 gives first 5 and end min(20, 15) = 15, so run offsets 5
  // to 14 land on columns 0 to 9.
  return Visible_Span{std::max<int64_t>(0, -start), std::min<int64_t>(count, int64_t{width} - start)};
}

void ThrowDrawFailure(const wchar_t* origin, UINT detail) {
  const Detail_Text item(detail);
  throw KT_Severe_Error(GetResourceDll(), kMessageDeviceInitialization, origin, item.text(),
                        SourceRevision(Source::rasterdraw));
}

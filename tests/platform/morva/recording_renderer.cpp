// The recording renderer's hooks: each run of one row is checked against the window and painted.
#include "recording_renderer.h"

#include <morva/kt_renderer.h>

namespace {

// The hooks are static and receive the object given to bind_action, here the renderer itself. The
// downcast recovers it, and const is cast away because the hooks update its counters and canvas.
Recording_Renderer& recorder(const KT_Renderer_Data* object) {
  return *const_cast<Recording_Renderer*>(dynamic_cast<const Recording_Renderer*>(object));
}

}  // namespace

// The canvas has one cell per window pixel, row by row. For example, last_x 3 and last_y 1 give 4
// * 2 = 8 cells, all kUnwritten and with no writes.
Recording_Renderer::Recording_Renderer(int32_t color_system, int32_t last_x, int32_t last_y, int32_t bitonal_code)
    : m_last_x(last_x),
      m_last_y(last_y),
      m_canvas(static_cast<std::size_t>(last_x + 1) * (last_y + 1), kUnwritten),
      m_writes(m_canvas.size(), 0) {
  current_options().set_color_system(color_system);
  current_options().set_window_size(KT_Int_XY(last_x, last_y));
  current_options().set_bitonal_format(bitonal_code);
  // Each image action is bound with this renderer as its object, which is how recorder() finds it
  // again.
  bind_action(KT_ACTION_INDEX8_IMAGE, this, kt_action_hook<KT_ACTION_INDEX8_IMAGE>(index8));
  bind_action(KT_ACTION_RGB32_IMAGE, this, kt_action_hook<KT_ACTION_RGB32_IMAGE>(rgb32));
  bind_action(KT_ACTION_BITONAL_IMAGE, this, kt_action_hook<KT_ACTION_BITONAL_IMAGE>(bitonal));
}

// Every call is counted, even the ones refused. A run is accepted only if it lies in a single row,
// start does not pass end, and both corners are inside the window.
bool Recording_Renderer::accept(const KT_DCI_Point* start, const KT_DCI_Point* end) {
  ++calls;
  const bool inside = start->x >= 0 && start->x <= end->x && end->x <= m_last_x && start->y == end->y &&
                      start->y >= 0 && start->y <= m_last_y;
  if (!inside) ++outside_calls;
  return inside;
}

// paint overwrites the cell and counts the write, so a pixel emitted twice shows a write count of
// 2.
void Recording_Renderer::paint(int32_t x, int32_t y, int64_t value) {
  m_canvas[index(x, y)] = value;
  ++m_writes[index(x, y)];
}

void Recording_Renderer::index8(const KT_Renderer_Data* object, const KT_Rendition*, const KT_DCI_Point* start,
                                const KT_DCI_Point* end, int32_t row_bytes, const void* rows) {
  Recording_Renderer& r = recorder(object);
  // A run needs exactly one byte per pixel. If the byte count differs, nothing is painted, but the
  // call was already counted.
  if (!r.accept(start, end) || row_bytes != end->x - start->x + 1) return;
  const auto* bytes = static_cast<const uint8_t*>(rows);
  for (int32_t x = start->x; x <= end->x; ++x) r.paint(x, start->y, bytes[x - start->x]);
}

void Recording_Renderer::rgb32(const KT_Renderer_Data* object, const KT_Rendition*, const KT_DCI_Point* start,
                               const KT_DCI_Point* end, int32_t row_bytes, const void* rows) {
  Recording_Renderer& r = recorder(object);
  if (!r.accept(start, end) || row_bytes != 4 * (end->x - start->x + 1)) return;
  const auto* bytes = static_cast<const uint8_t*>(rows);
  for (int32_t x = start->x; x <= end->x; ++x) {
    const uint8_t* p = bytes + 4 * (x - start->x);
    // Byte 0 is the lowest byte. The top byte is widened to int64 before the shift, so alpha 255
    // does not make the value negative. For example, bytes 10, 20, 30, FF (hex) give FF302010.
    r.paint(x, start->y, p[0] | (p[1] << 8) | (p[2] << 16) | (int64_t{p[3]} << 24));
  }
}

void Recording_Renderer::bitonal(const KT_Renderer_Data* object, const KT_Rendition*, const KT_DCI_Point* start,
                                 const KT_DCI_Point* end, int32_t row_bytes, const void* rows,
                                 const KT_Bitonal_Format* format) {
  Recording_Renderer& r = recorder(object);
  // A wrong format is only counted; the run is still painted.
  if (!(*format == r.current_options().bitonal_format())) ++r.wrong_format;
  // The run needs at least (width + 7) / 8 bytes. For example, 9 pixels need 2.
  if (!r.accept(start, end) || row_bytes < (end->x - start->x + 8) / 8) return;
  const auto* bytes = static_cast<const uint8_t*>(rows);
  for (int32_t x = start->x; x <= end->x; ++x) {
    const int32_t k = x - start->x;
    // Bits are read most significant first. Pixel k = 9 is byte 1, shifted right by 6.
    r.paint(x, start->y, (bytes[k / 8] >> (7 - k % 8)) & 1);
  }
}

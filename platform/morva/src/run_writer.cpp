// Runs of one row handed to the renderer's image action: gathering pixels in the colour system's
// layout and the call of action 101, 97 or 105 with the run's corners.
#include "run_writer.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "morva/kt_contour_set.h"
#include "morva/kt_device_data.h"
#include "morva/kt_renderer.h"

namespace {

// Positions are kept exact as floats for the contour test: the window is cut at 2^24.
constexpr int64_t kMaxWindowSide = int64_t{1} << 24;

// The window side itself, cut at 2^24, so a side of 20000000 gives 16777216; the writer keeps this
// as its last column or row.
int64_t last_position(int32_t window_side) { return std::min<int64_t>(window_side, kMaxWindowSide); }

// Four bytes per pixel for colour system 1 and one otherwise; reserve_row does not use this for
// system 2, whose pixels are packed as bits.
int64_t bytes_per_pixel(int32_t color_system) { return color_system == 1 ? 4 : 1; }

// A device renderer's own palette is preferred when it has one; otherwise the current options'
// palette, which may be null.
const KT_Palette* device_palette(const KT_Renderer_Data& renderer) {
  const auto* device = dynamic_cast<const KT_Device_Data*>(&renderer);
  if (device != nullptr && device->renderer_options().palette() != nullptr) return device->renderer_options().palette();
  return renderer.current_options().palette();
}

// The entry of `palette` nearest to `color` (blue lowest) by squared distance; the lowest on a tie.
int64_t nearest_entry(const KT_Palette& palette, uint32_t color) {
  // The colour has blue lowest, so 0x00FF8040 gives red 255, green 128, blue 64.
  const int red = (color >> 16) & 0xFF, green = (color >> 8) & 0xFF, blue = color & 0xFF;
  int64_t best = 0;
  // Starts above the largest possible distance, 3 x 255 x 255 = 195075, so entry 0 is always taken
  // first; the strict comparison below keeps the lowest index on a tie.
  int best_distance = 1 << 30;
  for (int i = 0; i < 256; ++i) {
    const KT_Color entry = palette.entry(i).color;
    const int dr = entry.red - red, dg = entry.green - green, db = entry.blue - blue;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < best_distance) {
      best_distance = distance;
      best = i;
    }
  }
  return best;
}

}  // namespace

// A null renderer throws inside the initializer, before any later member reads the reference.
Run_Writer::Run_Writer(const KT_Renderer_Data* renderer, const KT_Rendition* rendition)
    : m_renderer(renderer != nullptr ? *renderer : throw std::invalid_argument("no renderer")),
      m_rendition(rendition),
      m_color_system(m_renderer.current_options().color_system()),
      m_last_x(last_position(m_renderer.current_options().window_size().x)),
      m_last_y(last_position(m_renderer.current_options().window_size().y)),
      m_format(m_renderer.current_options().bitonal_format()) {
  if (m_color_system < 0 || m_color_system > 2) throw std::invalid_argument("colour system outside 0 to 2");
  // Without a contour set, m_row_clip stays empty and for_each_piece hands on the whole window
  // span of each row.
  if (rendition != nullptr && rendition->data != nullptr && rendition->data->clip != nullptr &&
      rendition->data->clip->contour_set != nullptr) {
    m_row_clip = row_clip(*rendition->data->clip->contour_set);
  }
}

int64_t Run_Writer::pixel_of(uint32_t color, uint8_t index) const noexcept {
  switch (m_color_system) {
    case 0:
      return index;
    case 1:
      return color;
    default: {
      // The top byte is ignored: only all-zero red, green and blue count as black. Format code 1
      // sets the bit for non-black pixels; any other code sets it for black ones.
      const bool black = (color & 0xFFFFFF) == 0;
      return m_format.code == 1 ? !black : black;
    }
  }
}

int64_t Run_Writer::pixel_of_color(uint32_t color) {
  if (m_color_system != 0) return pixel_of(color, 0);
  // An index of -1 means nothing matched yet, so the first call searches even for colour 0.
  if (m_matched_index >= 0 && m_matched_color == color) return m_matched_index;
  const KT_Palette* palette = device_palette(m_renderer);
  if (palette == nullptr) throw std::invalid_argument("no device palette to match colours in");
  m_matched_color = color;
  m_matched_index = nearest_entry(*palette, color);
  return m_matched_index;
}

Kept_Palette_Match Run_Writer::device_palette_match() const {
  const KT_Palette* palette = device_palette(m_renderer);
  if (palette == nullptr) throw std::invalid_argument("no device palette to match colours in");
  std::array<uint8_t, 3 * 256> entries;
  for (int i = 0; i < 256; ++i) {
    const KT_Color color = palette->entry(i).color;
    entries[3 * i] = color.red;
    entries[3 * i + 1] = color.green;
    entries[3 * i + 2] = color.blue;
  }
  // All 256 entries are matched, with none skipped.
  return Kept_Palette_Match(entries.data(), 256, -1);
}

void Run_Writer::fill(int64_t y, int64_t x0, int64_t x1, int64_t pixel) {
  for_each_piece(y, x0, x1, [&](int64_t from, int64_t to) {
    // The row buffer keeps a constant from one run to the next; only a longer run or another pixel
    // refills it.
    const int64_t count = to - from + 1;
    // A fill of 10 pixels of 5 followed by 4 pixels of 5 reuses the buffer, since 4 <= 10. draw
    // sets m_constant_count to 0 because it overwrites the buffer.
    if (pixel != m_constant_pixel || count > m_constant_count) {
      reserve_row(count);
      for (int64_t k = 0; k < count; ++k) put(k, pixel);
      m_constant_pixel = pixel;
      m_constant_count = count;
    }
    flush(y, from, to);
  });
}

void Run_Writer::reserve_row(int64_t count) {
  // Colour system 2 packs eight pixels a byte, so 13 pixels need 2 bytes; the buffer only grows.
  const std::size_t need = static_cast<std::size_t>(m_color_system == 2 ? (count + 7) / 8 : count * bytes_per_pixel(m_color_system));
  if (m_row.size() < need) m_row.resize(need);
}

void Run_Writer::flush(int64_t y, int64_t from, int64_t to) {
  // An empty run, which draw produces when transparent pixels are adjacent or at a piece's start.
  if (from > to) return;
  // Positions are capped at 2^24 by the window, so they fit in int32.
  const KT_DCI_Point start{static_cast<int32_t>(from), static_cast<int32_t>(y), 0};
  const KT_DCI_Point end{static_cast<int32_t>(to), static_cast<int32_t>(y), 0};
  const int64_t count = to - from + 1;
  switch (m_color_system) {
    case 0:
      kt_render<KT_ACTION_INDEX8_IMAGE>(m_renderer, m_rendition, &start, &end, static_cast<int32_t>(count),
                                        static_cast<const void*>(m_row.data()));
      break;
    case 1:
      // The length is in bytes, four per pixel.
      kt_render<KT_ACTION_RGB32_IMAGE>(m_renderer, m_rendition, &start, &end, static_cast<int32_t>(count * 4),
                                       static_cast<const void*>(m_row.data()));
      break;
    default:
      // The length is in bytes of packed bits: 9 pixels take 2.
      kt_render<KT_ACTION_BITONAL_IMAGE>(m_renderer, m_rendition, &start, &end, static_cast<int32_t>((count + 7) / 8),
                                         static_cast<const void*>(m_row.data()), &m_format);
      break;
  }
}

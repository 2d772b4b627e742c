// The parts of a drawing's images that land in the window, converted to host colours once per file.
#include "host/image_crops.h"

#include <algorithm>

namespace {

// A drawing's pixel (red lowest, alpha on top) as the host's colour value (blue lowest).
uint32_t host_colour(uint32_t pixel) { return (pixel & 0xFF00FF00u) | (pixel & 0xFF) << 16 | (pixel >> 16 & 0xFF); }

}  // namespace

Image_Crops::Area Image_Crops::visible(const Drawing_Command& command) const {
  // Pixel (c, r) of a placement at (X, Y) lies at renderer position (X + c, Y - r).
  const Png_Image& png = *m_drawing.images[command.image];
  const int64_t x = command.points[0].x, y = command.points[0].y;
  Area area;
  area.column = std::max<int64_t>(0, -x);
  area.row = std::max<int64_t>(0, y - m_window.y);
  area.columns = std::min<int64_t>(png.width - 1, m_window.x - x) - area.column + 1;
  area.rows = std::min<int64_t>(png.height - 1, y) - area.row + 1;
  return area;
}

void Image_Crops::cover(const KT_Int_XY& window) {
  if (m_covered && window.x == m_window.x && window.y == m_window.y) return;
  m_window = window;
  m_areas.assign(m_drawing.images.size(), Area{});
  m_pixels.clear();
  m_pixels.resize(m_drawing.images.size());
  for (const Drawing_Command& command : m_drawing.commands) {
    if (command.op != Drawing_Op::image) continue;
    const Area part = visible(command);
    if (part.empty()) continue;
    Area& area = m_areas[command.image];
    if (area.empty()) {
      area = part;
      continue;
    }
    const int64_t right = std::max(area.column + area.columns, part.column + part.columns);
    const int64_t bottom = std::max(area.row + area.rows, part.row + part.rows);
    area.column = std::min(area.column, part.column);
    area.row = std::min(area.row, part.row);
    area.columns = right - area.column;
    area.rows = bottom - area.row;
  }
  m_covered = true;
}

const Large_Buffer<uint32_t>& Image_Crops::pixels_of(size_t image) {
  Large_Buffer<uint32_t>& pixels = m_pixels[image];
  if (!pixels.empty()) return pixels;
  const Png_Image& png = *m_drawing.images[image];
  const Area& area = m_areas[image];
  // Every pixel is written below.
  pixels = Large_Buffer<uint32_t>(static_cast<size_t>(area.columns * area.rows));
  for (int64_t r = 0; r < area.rows; ++r) {
    uint32_t* row = pixels.data() + r * area.columns;
    png.rgba(static_cast<int32_t>(area.row + r), static_cast<int32_t>(area.column), static_cast<int32_t>(area.columns),
             row);
    std::transform(row, row + area.columns, row, host_colour);
  }
  return pixels;
}

KT_Shared_Image_Data Image_Crops::part(const Drawing_Command& command, const KT_Int_XY& window, KT_DCI_Point& corner) {
  cover(window);
  const Area part = visible(command);
  corner = command.points[0];
  KT_Shared_Image_Data data;
  data.kind = KT_IMAGE_KIND_RGB32;
  if (part.empty()) return data;  // no rows, no pixels: nothing is drawn
  corner.x = static_cast<int32_t>(corner.x + part.column);
  corner.y = static_cast<int32_t>(corner.y - part.row);
  data.rows = static_cast<int32_t>(part.rows);
  data.width = static_cast<int32_t>(part.columns);
  const Png_Image& png = *m_drawing.images[command.image];
  if (png.layout == Png_Image::Layout::bgra) {
    // Already in host colours: the file's own rows.
    data.row_bytes = static_cast<int32_t>(png.row_bytes);
    data.pixels = png.rows.data() + part.row * png.row_bytes + part.column * 4;
    return data;
  }
  const Area& area = m_areas[command.image];
  const Large_Buffer<uint32_t>& pixels = pixels_of(command.image);
  data.row_bytes = static_cast<int32_t>(area.columns * 4);
  data.pixels = pixels.data() + (part.row - area.row) * area.columns + (part.column - area.column);
  return data;
}

int64_t Image_Crops::held_pixels() const {
  int64_t pixels = 0;
  for (const Large_Buffer<uint32_t>& copy : m_pixels) pixels += static_cast<int64_t>(copy.size());
  return pixels;
}

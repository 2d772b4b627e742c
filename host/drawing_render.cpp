// The host's rendering of a drawing: the rendition records the hooks read, and one call of the
// renderer's action table (or of the polygon filler) per command.
#include "host/drawing_render.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include <morva/kt_contour_set.h>
#include <morva/kt_memory_image_source.h>
#include <morva/kt_renderer.h>
#include <morva/kt_standard_draw.h>

#include "host/image_crops.h"

namespace {

// The device palette's entry nearest to `colour` (host colour value, blue lowest): squared red,
// green and blue distance, the lowest index on a tie; 0 without a palette.
uint8_t nearest_index(const KT_Device_Data& device, uint32_t colour) {
  const KT_Palette* palette = device.renderer_options().palette();
  if (palette == nullptr) palette = device.current_options().palette();
  if (palette == nullptr) return 0;
  const int red = colour >> 16 & 0xFF, green = colour >> 8 & 0xFF, blue = colour & 0xFF;
  int best = 0;
  int best_distance = std::numeric_limits<int>::max();
  for (int index = 0; index < KT_Palette_Data::kEntryCount; ++index) {
    const KT_Color entry = palette->entry(index).color;
    const int distance = (entry.red - red) * (entry.red - red) + (entry.green - green) * (entry.green - green) +
                         (entry.blue - blue) * (entry.blue - blue);
    if (distance < best_distance) {
      best = index;
      best_distance = distance;
    }
  }
  return static_cast<uint8_t>(best);
}

}  // namespace

struct Drawing_Renderer::State {
  explicit State(const Drawing& drawing) : crops(drawing) {}
  KT_Rendition_Clip clip;
  KT_Rendition_Color color;
  KT_Rendition_Line line;
  KT_Rendition_Mode mode;
  KT_Rendition_Data data{&clip, &color, &line, &mode};
  KT_Rendition rendition{&data};
  KT_Counted_Pointer<KT_Contour_Set_Data> contours;
  Image_Crops crops;
};

Drawing_Renderer::Drawing_Renderer(const Drawing& drawing) : m_drawing(drawing), m_state(new State(drawing)) {}

Drawing_Renderer::~Drawing_Renderer() = default;

void Drawing_Renderer::draw_page(KT_Device_Data& device) {
  State& state = *m_state;
  // The colour index follows the device's palette, which the device sets up with the page.
  state.color.color_index = nearest_index(device, state.color.color);
  while (m_next < m_drawing.commands.size()) {
    const Drawing_Command& command = m_drawing.commands[m_next++];
    const KT_DCI_Point* points = command.points.data();
    const auto count = static_cast<int32_t>(command.points.size());
    switch (command.op) {
      case Drawing_Op::page:
        return;
      case Drawing_Op::clear:
        kt_render<KT_ACTION_CLEAR_DRAWING_BUFFER>(device);
        break;
      case Drawing_Op::colour:
        state.color.color = command.colour;
        state.color.color_index = nearest_index(device, command.colour);
        break;
      case Drawing_Op::dot: {
        // A dot's own value is in the page's terms: a palette index on palette pages.
        const uint32_t value = device.current_options().color_system() == 0 ? nearest_index(device, command.colour)
                                                                             : command.colour;
        kt_render<KT_ACTION_DCI_DOT>(device, &state.rendition, points, command.has_colour ? &value : nullptr);
        break;
      }
      case Drawing_Op::strip:
        kt_render<KT_ACTION_DCI_POLYTRIANGLE>(device, &state.rendition, count, points);
        break;
      case Drawing_Op::polygon: {
        const auto [x_low, x_high] = std::minmax_element(points, points + count, [](auto& a, auto& b) { return a.x < b.x; });
        const auto [y_low, y_high] = std::minmax_element(points, points + count, [](auto& a, auto& b) { return a.y < b.y; });
        const bool x_major = int64_t{x_high->x} - x_low->x > int64_t{y_high->y} - y_low->y;
        KD_Fill_2DI_Polygon(&device, &state.rendition, count, points, 1, 1, x_major, false);
        break;
      }
      case Drawing_Op::image: {
        // The hook is called for every placement, off the page too: a page on which a hook ran is printed.
        KT_DCI_Point corner;
        KT_Shared_Image_Data data = state.crops.part(command, device.current_options().window_size(), corner);
        const KT_Shared_Image image{&data};
        kt_render<KT_ACTION_DCI_IMAGE>(device, &state.rendition, &corner, &image);
        break;
      }
      case Drawing_Op::source: {
        const std::shared_ptr<const Png_Image>& image_file = m_drawing.images[command.image];
        const Png_Image& png = *image_file;
        // The source reads the file's one compact copy, row by row as strips are asked for: placing
        // an image again copies nothing.
        KT_Memory_Image_Source source(png.width, png.height,
                                      [image_file](int32_t row, int32_t column, int32_t count, uint32_t* out) {
                                        image_file->rgba(row, column, count, out);
                                      });
        // Source row 0 is the image's bottom row: source (x, y) lies at renderer (X + x, Y - rows + 1 + y)
        // for the top left corner (X, Y).
        source.source().transform[2] = points->x;
        source.source().transform[5] = static_cast<double>(points->y) - png.height + 1;
        source.source().transparent = command.transparent ? 1 : 0;
        KT_Shared_Image_Data data;
        data.kind = KT_IMAGE_KIND_SOURCE;
        data.rows = png.height;
        data.image_source = &source.source();
        const KT_Shared_Image image{&data};
        const KT_Point corner{static_cast<float>(points->x), static_cast<float>(points->y), 0.0f};
        kt_render<KT_ACTION_IMAGE>(device, &state.rendition, &corner, &image);
        break;
      }
      case Drawing_Op::clip: {
        std::vector<KT_Point> contour(command.points.size());
        std::transform(command.points.begin(), command.points.end(), contour.begin(), [](const KT_DCI_Point& p) {
          return KT_Point{static_cast<float>(p.x), static_cast<float>(p.y), 0.0f};
        });
        if (state.contours.get() == nullptr) state.contours = new KT_Contour_Set_Data;
        state.contours->add_contour(contour.data(), count);
        state.clip.contour_set = state.contours.get();
        break;
      }
      case Drawing_Op::unclip:
        state.clip.contour_set = nullptr;
        state.contours = nullptr;
        break;
    }
  }
}

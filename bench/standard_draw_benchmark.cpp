// The standard rasterisers on an A2 sheet at 720 dpi (16838 by 11906 dots) in the RGB colour
// system: a technical drawing (border, grid, filled shapes, an image, a clipped fill) handed to an
// image action that only copies each run, so the figures are the rasterisers' own cost.
#include <benchmark/benchmark.h>
#include <morva/kt_contour_set.h>
#include <morva/kt_device_data.h>
#include <morva/kt_renderer.h>
#include <morva/kt_standard_draw.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int32_t kLastX = 16838;
constexpr int32_t kLastY = 11906;

// Renderer data whose RGB action copies each run into one row and counts its pixels.
class Sink_Renderer : public KT_Device_Data {
 public:
  Sink_Renderer() : row(4 * (kLastX + 1)) {
    current_options().set_color_system(1);
    current_options().set_window_size(KT_Int_XY(kLastX, kLastY));
    bind_action(KT_ACTION_RGB32_IMAGE, this, kt_action_hook<KT_ACTION_RGB32_IMAGE>(copy_run));
  }
  long long pixels = 0;
  std::vector<uint8_t> row;

 private:
  static void copy_run(const KT_Renderer_Data* object, const KT_Rendition*, const KT_DCI_Point* start,
                       const KT_DCI_Point* end, int32_t row_bytes, const void* data) {
    auto* self = const_cast<Sink_Renderer*>(static_cast<const Sink_Renderer*>(object));
    std::memcpy(self->row.data() + 4 * start->x, data, row_bytes);
    self->pixels += end->x - start->x + 1;
  }
};

void fill_rectangle(Sink_Renderer& renderer, const KT_Rendition& rendition, int32_t x0, int32_t y0, int32_t x1,
                    int32_t y1) {
  const KT_DCI_Point corners[4] = {{x0, y0, 0}, {x1, y0, 0}, {x0, y1, 0}, {x1, y1, 0}};
  KD_Standard_Draw_DCI_Polytriangle(&renderer, &rendition, 4, corners);
}

std::vector<KT_DCI_Point> circle(int32_t cx, int32_t cy, int32_t radius, int sides) {
  std::vector<KT_DCI_Point> points;
  for (int i = 0; i < sides; ++i) {
    const double angle = 2 * M_PI * i / sides;
    points.push_back({cx + static_cast<int32_t>(radius * std::cos(angle)),
                      cy + static_cast<int32_t>(radius * std::sin(angle)), 0});
  }
  return points;
}

void BM_TechnicalDrawingA2At720Dpi(benchmark::State& state) {
  Sink_Renderer renderer;
  KT_Rendition_Color color{0x00336699, 3};
  KT_Rendition_Data data;
  data.color = &color;
  KT_Rendition rendition{&data};

  const std::vector<KT_DCI_Point> disc = circle(12000, 6000, 2500, 720);
  std::vector<uint8_t> picture(4 * 2000 * 1500, 0x5A);
  KT_Shared_Image_Data image_data;
  image_data.kind = KT_IMAGE_KIND_RGB32;
  image_data.width = 2000;
  image_data.rows = 1500;
  image_data.row_bytes = 4 * 2000;
  image_data.pixels = picture.data();
  const KT_Shared_Image image{&image_data};

  KT_Contour_Set_Data* clip_set = new KT_Contour_Set_Data();
  KT_Counted_Pointer<KT_Contour_Set_Data> held(clip_set);
  const std::vector<KT_DCI_Point> clip_disc = circle(4000, 4000, 1500, 360);
  std::vector<KT_Point> clip_points;
  for (const KT_DCI_Point& p : clip_disc) clip_points.push_back({float(p.x), float(p.y), 0.0f});
  clip_set->add_contour(clip_points.data(), static_cast<int32_t>(clip_points.size()));
  KT_Rendition_Clip clip{clip_set};
  KT_Rendition_Data clipped_data = data;
  clipped_data.clip = &clip;
  const KT_Rendition clipped{&clipped_data};

  for (auto _ : state) {
    renderer.pixels = 0;
    // Border, 40 dots thick.
    fill_rectangle(renderer, rendition, 0, 0, kLastX, 40);
    fill_rectangle(renderer, rendition, 0, kLastY - 40, kLastX, kLastY);
    fill_rectangle(renderer, rendition, 0, 0, 40, kLastY);
    fill_rectangle(renderer, rendition, kLastX - 40, 0, kLastX, kLastY);
    // Grid every 500 dots, lines 4 dots wide.
    for (int32_t x = 500; x < kLastX; x += 500) fill_rectangle(renderer, rendition, x, 0, x + 4, kLastY);
    for (int32_t y = 500; y < kLastY; y += 500) fill_rectangle(renderer, rendition, 0, y, kLastX, y + 4);
    // Filled shapes: rectangles, a disc, a triangle with a corner far off the sheet.
    fill_rectangle(renderer, rendition, 1000, 1000, 5000, 3000);
    fill_rectangle(renderer, rendition, 6000, 8000, 15000, 11000);
    KD_Fill_2DI_Polygon(&renderer, &rendition, static_cast<int32_t>(disc.size()), disc.data(), 1, 1, false, false);
    const KT_DCI_Point wild[3] = {{2000, 9000, 0}, {5000, 9500, 0}, {-2000000000, 2000000000, 0}};
    KD_Standard_Draw_DCI_Polytriangle(&renderer, &rendition, 3, wild);
    // A clipped fill: the whole sheet seen through a disc.
    fill_rectangle(renderer, clipped, 0, 0, kLastX, kLastY);
    // An image of 2000 by 1500 pixels.
    const KT_DCI_Point corner{9000, 5000, 0};
    KD_Standard_Draw_DCI_Image(&renderer, &rendition, &corner, &image);
    benchmark::DoNotOptimize(renderer.row.data());
  }
  state.counters["pixels"] = static_cast<double>(renderer.pixels);
  state.counters["pixels_per_second"] =
      benchmark::Counter(static_cast<double>(renderer.pixels), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TechnicalDrawingA2At720Dpi)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

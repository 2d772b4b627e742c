// The standard rasterisers and the in-memory image source on their own: an A2 sheet at 720 dpi
// (16838 by 11906 dots) of a technical drawing, and A4 pages at 360 dpi (2976 by 4209 dots) of
// clipped fills, clipped dots and large image sources, in the RGB colour system. Runs go to an image
// action that only copies each run, and strips are fetched as a drawer fetches them, so the figures
// are the rasterisers' and the source's own cost.
#include <benchmark/benchmark.h>
#include <morva/kt_contour_set.h>
#include <morva/kt_device_data.h>
#include <morva/kt_memory_image_source.h>
#include <morva/kt_renderer.h>
#include <morva/kt_standard_draw.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kA2LastX = 16838;
constexpr int32_t kA2LastY = 11906;
constexpr int32_t kA4LastX = 2976;
constexpr int32_t kA4LastY = 4209;

// Renderer data whose RGB action copies each run into one row and counts its pixels.
class Sink_Renderer : public KT_Device_Data {
 public:
  Sink_Renderer(int32_t last_x, int32_t last_y) : row(4 * (static_cast<std::size_t>(last_x) + 1)) {
    current_options().set_color_system(1);
    current_options().set_window_size(KT_Int_XY(last_x, last_y));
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

// A rendition in one colour, clipped by `contours` when they are given.
class Test_Rendition {
 public:
  explicit Test_Rendition(const std::vector<std::vector<KT_Point>>& contours = {}) {
    m_data.color = &m_color;
    if (!contours.empty()) {
      m_set = new KT_Contour_Set_Data();
      for (const auto& contour : contours) m_set->add_contour(contour.data(), static_cast<int32_t>(contour.size()));
      m_clip.contour_set = m_set.get();
      m_data.clip = &m_clip;
    }
  }
  const KT_Rendition* get() const { return &m_rendition; }
  const KT_Contour_Set_Data* contours() const { return m_set.get(); }

 private:
  KT_Rendition_Color m_color{0x00336699, 3};
  KT_Rendition_Clip m_clip;
  KT_Rendition_Data m_data;
  KT_Rendition m_rendition{&m_data};
  KT_Counted_Pointer<KT_Contour_Set_Data> m_set;
};

void fill_rectangle(Sink_Renderer& renderer, const KT_Rendition* rendition, int32_t x0, int32_t y0, int32_t x1,
                    int32_t y1) {
  const KT_DCI_Point corners[4] = {{x0, y0, 0}, {x1, y0, 0}, {x0, y1, 0}, {x1, y1, 0}};
  KD_Standard_Draw_DCI_Polytriangle(&renderer, rendition, 4, corners);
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

std::vector<KT_Point> floats(const std::vector<KT_DCI_Point>& points) {
  std::vector<KT_Point> out;
  for (const KT_DCI_Point& p : points) out.push_back({float(p.x), float(p.y), 0.0f});
  return out;
}

// A comb of `count` points (a multiple of 4, at least 8) across the A4 page: a spine along the
// bottom and teeth reaching nearly to the top, so every row above the spine meets count / 2 edges.
std::vector<KT_Point> comb(int count) {
  const int teeth = count / 4;
  const float pitch = static_cast<float>(kA4LastX - 20) / teeth;
  std::vector<KT_Point> points;
  for (int t = 0; t < teeth; ++t) {
    const float left = 10 + t * pitch;
    const float right = left + pitch / 2;
    points.push_back({left, 100, 0});
    points.push_back({left, kA4LastY - 10.0f, 0});
    points.push_back({right, kA4LastY - 10.0f, 0});
    points.push_back({right, 100, 0});
  }
  points.back().y = 10;  // the last tooth's right side runs down to the spine's bottom
  points.front().y = 10;
  return points;
}

void count_pixels(benchmark::State& state, const Sink_Renderer& renderer) {
  state.counters["pixels"] = static_cast<double>(renderer.pixels);
}

void BM_TechnicalDrawingA2At720Dpi(benchmark::State& state) {
  Sink_Renderer renderer(kA2LastX, kA2LastY);
  const Test_Rendition plain;
  const KT_Rendition* rendition = plain.get();

  const std::vector<KT_DCI_Point> disc = circle(12000, 6000, 2500, 720);
  std::vector<uint8_t> picture(4 * 2000 * 1500, 0x5A);
  KT_Shared_Image_Data image_data;
  image_data.kind = KT_IMAGE_KIND_RGB32;
  image_data.width = 2000;
  image_data.rows = 1500;
  image_data.row_bytes = 4 * 2000;
  image_data.pixels = picture.data();
  const KT_Shared_Image image{&image_data};
  const Test_Rendition clipped({floats(circle(4000, 4000, 1500, 360))});

  for (auto _ : state) {
    renderer.pixels = 0;
    // Border, 40 dots thick.
    fill_rectangle(renderer, rendition, 0, 0, kA2LastX, 40);
    fill_rectangle(renderer, rendition, 0, kA2LastY - 40, kA2LastX, kA2LastY);
    fill_rectangle(renderer, rendition, 0, 0, 40, kA2LastY);
    fill_rectangle(renderer, rendition, kA2LastX - 40, 0, kA2LastX, kA2LastY);
    // Grid every 500 dots, lines 4 dots wide.
    for (int32_t x = 500; x < kA2LastX; x += 500) fill_rectangle(renderer, rendition, x, 0, x + 4, kA2LastY);
    for (int32_t y = 500; y < kA2LastY; y += 500) fill_rectangle(renderer, rendition, 0, y, kA2LastX, y + 4);
    // Filled shapes: rectangles, a disc, a triangle with a corner far off the sheet.
    fill_rectangle(renderer, rendition, 1000, 1000, 5000, 3000);
    fill_rectangle(renderer, rendition, 6000, 8000, 15000, 11000);
    KD_Fill_2DI_Polygon(&renderer, rendition, static_cast<int32_t>(disc.size()), disc.data(), 1, 1, false, false);
    const KT_DCI_Point wild[3] = {{2000, 9000, 0}, {5000, 9500, 0}, {-2000000000, 2000000000, 0}};
    KD_Standard_Draw_DCI_Polytriangle(&renderer, rendition, 3, wild);
    // A clipped fill: the whole sheet seen through a disc.
    fill_rectangle(renderer, clipped.get(), 0, 0, kA2LastX, kA2LastY);
    // An image of 2000 by 1500 pixels.
    const KT_DCI_Point corner{9000, 5000, 0};
    KD_Standard_Draw_DCI_Image(&renderer, rendition, &corner, &image);
    benchmark::DoNotOptimize(renderer.row.data());
  }
  count_pixels(state, renderer);
  state.counters["pixels_per_second"] =
      benchmark::Counter(static_cast<double>(renderer.pixels), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TechnicalDrawingA2At720Dpi)->Unit(benchmark::kMillisecond);

// One page-sized polygon seen through a comb of range(0) points.
void BM_PageThroughCombA4At360Dpi(benchmark::State& state) {
  Sink_Renderer renderer(kA4LastX, kA4LastY);
  const Test_Rendition clipped({comb(static_cast<int>(state.range(0)))});
  for (auto _ : state) {
    renderer.pixels = 0;
    const KT_DCI_Point page[4] = {{0, 0, 0}, {kA4LastX, 0, 0}, {kA4LastX, kA4LastY, 0}, {0, kA4LastY, 0}};
    KD_Fill_2DI_Polygon(&renderer, clipped.get(), 4, page, 1, 1, false, false);
  }
  count_pixels(state, renderer);
}
BENCHMARK(BM_PageThroughCombA4At360Dpi)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// 100,000 squares of 6 by 6 dots spread over the page, unclipped (range(0) = 0) or seen through a
// circle of range(0) points.
void BM_SquaresThroughCircleA4At360Dpi(benchmark::State& state) {
  Sink_Renderer renderer(kA4LastX, kA4LastY);
  const int sides = static_cast<int>(state.range(0));
  const Test_Rendition rendition =
      sides > 0 ? Test_Rendition({floats(circle(kA4LastX / 2, kA4LastY / 2, 1400, sides))}) : Test_Rendition();
  for (auto _ : state) {
    renderer.pixels = 0;
    for (int i = 0; i < 100000; ++i) {
      const int32_t x = (i * 37) % (kA4LastX - 6);
      const int32_t y = (i * 53 / 7) % (kA4LastY - 6);
      fill_rectangle(renderer, rendition.get(), x, y, x + 6, y + 6);
    }
  }
  count_pixels(state, renderer);
}
BENCHMARK(BM_SquaresThroughCircleA4At360Dpi)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);

// 100,000 dots tested against a circle of 100,000 points, as the dot hooks test them.
void BM_DotsThroughCircleA4At360Dpi(benchmark::State& state) {
  const Test_Rendition clipped({floats(circle(kA4LastX / 2, kA4LastY / 2, 1400, 100000))});
  for (auto _ : state) {
    long inside = 0;
    for (int i = 0; i < 100000; ++i) {
      const KT_Point dot{static_cast<float>((i * 37) % kA4LastX), static_cast<float>((i * 53 / 7) % kA4LastY), 0.0f};
      inside += clipped.contours()->point_inside(dot);
    }
    benchmark::DoNotOptimize(inside);
  }
}
BENCHMARK(BM_DotsThroughCircleA4At360Dpi)->Unit(benchmark::kMillisecond);

// A 4096 by 4096 image of 256 colours, or of 65536 colours (many_colours).
std::shared_ptr<const std::vector<uint32_t>> palette_picture(bool many_colours) {
  auto pixels = std::make_shared<std::vector<uint32_t>>(4096 * 4096);
  for (std::size_t i = 0; i < pixels->size(); ++i) {
    const uint32_t x = i % 4096, y = i / 4096;
    const uint32_t shade = many_colours ? ((x * 7 + y * 13) & 0xFFFF) : ((x / 16 + y / 16) & 0xFF);
    (*pixels)[i] = 0xFF000000 | (shade * 0x9E3779B1u >> 8 & 0xFFFFFF);
  }
  return pixels;
}

// Fetches every strip of `image` in the format of `request` as the drawer does for a page.
void fetch_all(KT_Memory_Image_Source& image, KT_Image_Request& request) {
  KT_Image_Source& source = image.source();
  const int64_t width = int64_t{source.x1} - source.x0 + 1;
  const int64_t row_bytes = request.bits == 32 ? 4 * width : request.bits == 1 ? 4 * ((width + 31) / 32) : (width + 3) / 4 * 4;
  const int64_t rows = int64_t{source.y1} - source.y0 + 1;
  const int64_t per_strip = std::clamp<int64_t>(524288 / row_bytes, 1, rows);
  std::copy(std::begin(source.transform), std::end(source.transform), std::begin(request.transform));
  for (int64_t remaining = rows; remaining > 0;) {
    const int64_t strip_rows = std::min(per_strip, remaining);
    request.strip = KT_Image_Rows{source.x0, static_cast<int32_t>(source.y0 + remaining - strip_rows), source.x1,
                                  static_cast<int32_t>(source.y0 + remaining - 1)};
    source.busy = 1;
    KT_Image_Strip* strip = source.fetch(&request, source.user_data, &source.context);
    if (strip == nullptr) return;
    benchmark::DoNotOptimize(strip->data);
    source.busy = 0;
    source.release(strip, source.user_data, source.context);
    remaining -= strip_rows;
  }
}

// A 4096 by 4096 image source placed at the page's top left, fetched as 8-bit palette strips; one
// source made from the shared pixels for each placement, as a host makes it. range(0) = 1: 65536
// colours in place of 256.
void BM_PaletteImageSource4096(benchmark::State& state) {
  const auto pixels = palette_picture(state.range(0) == 1);
  std::vector<uint8_t> palette(3 * 256);
  for (int i = 0; i < 256; ++i) {
    palette[3 * i] = static_cast<uint8_t>(i * 37);
    palette[3 * i + 1] = static_cast<uint8_t>(i * 101);
    palette[3 * i + 2] = static_cast<uint8_t>(i * 13);
  }
  long strips = 0;
  for (auto _ : state) {
    KT_Memory_Image_Source image(4096, 4096, pixels);
    image.place_at(KT_DCI_Point{0, kA4LastY, 0});
    KT_Image_Request request;
    request.bits = 8;
    request.palette = palette.data();
    request.key.set_index(254);
    fetch_all(image, request);
    strips = image.fetches();
  }
  state.counters["pixels"] = 4096.0 * 4096.0;
  state.counters["strips"] = static_cast<double>(strips);
}
BENCHMARK(BM_PaletteImageSource4096)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same image fetched as 32-bit strips through a circular clip of range(0) points (0: no clip),
// as a clipped rendition asks for it, placed on the page (range(1) = 0) or wholly off it.
void BM_ClippedImageSource4096(benchmark::State& state) {
  const auto pixels = palette_picture(false);
  const int sides = static_cast<int>(state.range(0));
  const std::vector<KT_DCI_Point> disc = circle(kA4LastX / 2, kA4LastY / 2, 1400, std::max(sides, 3));
  std::vector<int32_t> points;
  for (const KT_DCI_Point& p : disc) {
    points.push_back(p.x);
    points.push_back(p.y);
  }
  const int32_t sizes[1] = {static_cast<int32_t>(disc.size())};
  const KT_DCI_Point corner = state.range(1) == 0 ? KT_DCI_Point{0, kA4LastY, 0} : KT_DCI_Point{20000, -20000, 0};
  long strips = 0;
  for (auto _ : state) {
    KT_Memory_Image_Source image(4096, 4096, pixels);
    image.place_at(corner);
    KT_Image_Request request;
    request.bits = 32;
    if (sides > 0) {
      request.clip_points = points.data();
      request.clip_contour_count = 1;
      request.clip_contour_sizes = sizes;
    }
    fetch_all(image, request);
    strips = image.fetches();
  }
  state.counters["pixels"] = 4096.0 * 4096.0;
  state.counters["strips"] = static_cast<double>(strips);
}
BENCHMARK(BM_ClippedImageSource4096)
    ->Args({0, 0})
    ->Args({360, 0})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

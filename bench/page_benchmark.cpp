// Whole pages through the staged plug-in as plothost plots them, from begin_picture to the last
// band the print module sends, one case a page:
// - the dense sheet and the sample sheet on A2 at 720 dpi, in the RGB and the palette colour system;
//   the dense sheet at 360 dpi (its positions halved); a blank A2 page and one with a small shape;
// - clipping and images on A4 at 360 dpi: a comb-shaped clip of 1,000 and of 10,000 points over one
//   polygon as large as the page; a circular clip of 100,000 points over 100,000 small squares, and
//   the same squares unclipped; 100,000 dots under that clip; a 4096 x 4096 palette image placed
//   wholly off the page, and on it;
// - a 4096 x 4096 PNG file placed as a drawing's `image` on A4 at 360 dpi: 10 and 100 times wholly
//   off the page, and once on it.
// - 100,000 placements of 64 small PNG files of random colours on A4 at 360 dpi, in RGB and on a
//   palette page, as `image` and through an image source;
// - pages that outgrow lists of runs, on A2 at 720 dpi in RGB: two combs of 2,900 teeth 1 dot
//   apart, and a 4096 x 4096 image of random pixels placed 15 times over the page.
// Reported per page besides the wall and CPU time: page pixels per second, the peak memory above
// the page's start (the kernel's resident high-water mark, VmHWM, started afresh before each page,
// less the resident size then), the page faults taken during the page (minor and major), and the
// printer stream's size. The slow cases run one page each; pick cases with --benchmark_filter.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <morva/kt_renderer.h>
#include <morva/kt_shared_image.h>
#include <morvaconf/kt_exception.h>
#include <morvaconf/kt_shoebox.h>
#include <morvaconf_stub/state.h>
#include <win32_stub/state.h>

#include "driver/raster.h"
#include "host/drawing.h"
#include "host/drawing_render.h"
#include "host/png_image.h"
#include "host/plot_session.h"
#include "host/test_support/staged.h"

namespace {

// A field of /proc/self/status in kB ("VmHWM", "VmRSS"); 0 when it cannot be read.
long status_kb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  }
  return 0;
}

// Lets the kernel start the peak (VmHWM) afresh from the current resident size.
void reset_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Minor and major page faults of the process so far.
long page_faults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt + usage.ru_majflt;
}

struct Page_Kind {
  const char* media;
  float dpi;
  int32_t color_system;  // 0 palette, 1 RGB
};
constexpr Page_Kind kA2At720Rgb{"A2_Roll_Paper_Portrait", 720.0f, 1};
constexpr Page_Kind kA2At720Palette{"A2_Roll_Paper_Portrait", 720.0f, 0};
constexpr Page_Kind kA2At360Rgb{"A2_Roll_Paper_Portrait", 360.0f, 1};
constexpr Page_Kind kA4At360Rgb{"A4_Roll_Paper_Portrait", 360.0f, 1};
constexpr Page_Kind kA4At360Palette{"A4_Roll_Paper_Portrait", 360.0f, 0};

// The A4 page at 360 dpi in renderer positions: x 0 to 2900, y 0 to 4124.
constexpr int32_t kA4Width = 2900;
constexpr int32_t kA4Height = 4124;

// What a case draws on the device between begin_picture and end_picture.
using Page_Drawing = std::function<void(KT_Plotter_Device_Data&)>;

// Plots one page per iteration through a device made as plothost makes it.
void plot_pages(benchmark::State& state, const Page_Kind& kind, const Page_Drawing& draw) {
  // The plug-in loads its print module from the host program's folder: the staged one.
  win32_stub::set_program_path(wide(staged::host_dir() / "plothost"));
  const PluginModule plugin(wide(staged::plugin_file()));
  Plot_Session session;
  std::wstring setup_error;
  Page_Request request;
  request.media = wide(kind.media);
  request.dpi = kind.dpi;
  if (!plugin.loaded() || !session.prepare(plugin, request, nullptr, kind.color_system, setup_error)) {
    state.SkipWithError("the staged plug-in did not load or prepare");
    return;
  }
  KT_Trelcad_Shoebox application;
  application.set_output_path(L"/tmp/");
  KT_Shoebox shoebox;
  shoebox.set_application_shoebox(&application);
  session.definition().set_shoebox(&shoebox);
  if (!session.create_device(plugin, setup_error)) {
    state.SkipWithError("the plug-in made no device");
    return;
  }
  session.configure();
  KT_Plotter_Device_Data& device = session.device();
  const auto& raster = static_cast<const RASTER_Driver&>(device);

  // The printer's bytes are counted, not kept.
  morvaconf_stub::Output_Capture& capture = morvaconf_stub::state().io_output;
  capture.limit = 0;
  capture.consumer = nullptr;

  const uint64_t total_before = capture.total;
  long growth_kb = 0;
  long faults = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const long before_kb = status_kb("VmRSS");
    reset_peak();
    const long faults_before = page_faults();
    state.ResumeTiming();
    try {
      device.begin_picture(nullptr);
      draw(device);
      device.end_picture();
    } catch (const KT_Exception& failure) {
      state.SkipWithError(failure.what());
      break;
    }
    state.PauseTiming();
    faults += page_faults() - faults_before;
    growth_kb = std::max(growth_kb, status_kb("VmHWM") - before_kb);
    state.ResumeTiming();
  }
  const double pages = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  const double pixels = static_cast<double>(raster.page_width()) * static_cast<double>(raster.page_height());
  state.counters["pixels_per_second"] =
      benchmark::Counter(pixels * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["page_megapixels"] = pixels / 1e6;
  state.counters["peak_above_start_MB"] = static_cast<double>(growth_kb) / 1024.0;
  state.counters["page_faults"] = static_cast<double>(faults) / pages;
  state.counters["stream_MB"] = static_cast<double>(capture.total - total_before) / 1e6 / pages;
}

// Plots the drawing's first page on each page; a drawing that did not come skips the case.
void plot_drawing(benchmark::State& state, const Page_Kind& kind, const std::optional<Drawing>& drawing,
                  const std::string& error) {
  if (!drawing) {
    state.SkipWithError(error.c_str());
    return;
  }
  plot_pages(state, kind, [&drawing](KT_Plotter_Device_Data& device) { Drawing_Renderer(*drawing).draw_page(device); });
}

// A drawing of text without images.
std::optional<Drawing> drawing_text(const std::string& text, std::string& error) {
  return parse_drawing(text, [](const std::string&, std::string&) { return nullptr; }, error);
}

// Drawings built command by command, too large to be worth writing out as text.
class Drawing_Builder {
 public:
  Drawing_Builder& add(Drawing_Op op, std::vector<KT_DCI_Point> points = {}) {
    Drawing_Command command;
    command.op = op;
    command.line = m_drawing.commands.size() + 1;
    command.points = std::move(points);
    m_drawing.commands.push_back(std::move(command));
    return *this;
  }
  Drawing_Builder& colour(uint8_t red, uint8_t green, uint8_t blue) {
    add(Drawing_Op::colour).m_drawing.commands.back().colour = uint32_t{red} << 16 | uint32_t{green} << 8 | blue;
    return *this;
  }
  std::optional<Drawing> done() { return std::move(m_drawing); }

 private:
  Drawing m_drawing;
};

std::vector<KT_DCI_Point> rectangle(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  return {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
}

// A comb of `points` / 4 teeth standing on a back along the page's bottom: teeth 2 dots wide every 4
// dots from x = 0 rightwards (past the page's right edge from 725 teeth on), as high as the page.
std::vector<KT_DCI_Point> comb(int32_t points) {
  constexpr int32_t kBack = 100;
  const int32_t teeth = points / 4;
  std::vector<KT_DCI_Point> contour;
  for (int32_t k = teeth - 1; k >= 0; --k) {
    const int32_t left = 4 * k, right = left + 2;
    contour.push_back({right, k == teeth - 1 ? 0 : kBack, 0});
    contour.push_back({right, kA4Height, 0});
    contour.push_back({left, kA4Height, 0});
    contour.push_back({left, k == 0 ? 0 : kBack, 0});
  }
  return contour;
}

// A circle of `points` points (rounded to whole dots, so neighbours often coincide) in the middle of
// the page, reaching 100 dots short of its sides.
std::vector<KT_DCI_Point> circle(int32_t points) {
  const double cx = kA4Width / 2.0, cy = kA4Height / 2.0, radius = kA4Width / 2.0 - 100;
  std::vector<KT_DCI_Point> contour;
  for (int32_t i = 0; i < points; ++i) {
    const double angle = 2 * M_PI * i / points;
    contour.push_back({static_cast<int32_t>(std::lround(cx + radius * std::cos(angle))),
                       static_cast<int32_t>(std::lround(cy + radius * std::sin(angle))), 0});
  }
  return contour;
}

// 250 x 400 places, 11 dots apart across and 10 up, filling most of the page: the lower left
// corner of each.
template <class Place>
void grid_of_100000(Place place) {
  for (int32_t row = 0; row < 400; ++row) {
    for (int32_t column = 0; column < 250; ++column) place(60 + 11 * column, 60 + 10 * row);
  }
}

std::optional<Drawing> comb_clip(int32_t points) {
  Drawing_Builder builder;
  builder.add(Drawing_Op::clip, comb(points)).colour(30, 90, 220);
  builder.add(Drawing_Op::polygon, rectangle(0, 0, kA4Width, kA4Height));
  return builder.done();
}

std::optional<Drawing> squares(bool clipped) {
  Drawing_Builder builder;
  if (clipped) builder.add(Drawing_Op::clip, circle(100000));
  builder.colour(200, 40, 40);
  grid_of_100000([&](int32_t x, int32_t y) { builder.add(Drawing_Op::polygon, rectangle(x, y, x + 6, y + 6)); });
  return builder.done();
}

std::optional<Drawing> clipped_dots() {
  Drawing_Builder builder;
  builder.add(Drawing_Op::clip, circle(100000)).colour(30, 140, 60);
  grid_of_100000([&](int32_t x, int32_t y) { builder.add(Drawing_Op::dot, {{x + 3, y + 3, 0}}); });
  return builder.done();
}

// A drawing's positions halved: the same sheet at half the resolution (images keep their pixels).
std::optional<Drawing> halved(std::optional<Drawing> drawing) {
  if (drawing) {
    for (Drawing_Command& command : drawing->commands) {
      for (KT_DCI_Point& point : command.points) point = {point.x / 2, point.y / 2, point.z};
    }
  }
  return drawing;
}

// A 4096 x 4096 image of palette indices (kind 1) in 16 opaque colours, checks of 64 pixels,
// drawn with its top left pixel at `corner` through the action a host draws a shared image with;
// the drawing format places images of 32-bit pixels only.
Page_Drawing palette_image(KT_DCI_Point corner) {
  constexpr int32_t kSide = 4096;
  struct Image {
    std::vector<uint8_t> indices = std::vector<uint8_t>(size_t{kSide} * kSide);
    std::vector<KT_Color> palette;
    KT_Shared_Image_Data data;
    KT_Rendition_Color colour;
    KT_Rendition_Data rendition_data{nullptr, &colour, nullptr, nullptr};
    KT_Rendition rendition{&rendition_data};
  };
  auto image = std::make_shared<Image>();
  for (int i = 0; i < 16; ++i) {
    image->palette.emplace_back(static_cast<uint8_t>(i * 17), static_cast<uint8_t>(255 - i * 13),
                                static_cast<uint8_t>(i % 4 * 80), uint8_t{255});
  }
  for (int32_t y = 0; y < kSide; ++y) {
    for (int32_t x = 0; x < kSide; ++x) image->indices[size_t{kSide} * y + x] = static_cast<uint8_t>((x / 64 + y / 64 * 3) % 16);
  }
  image->data.kind = KT_IMAGE_KIND_INDEX8;
  image->data.rows = kSide;
  image->data.width = kSide;
  image->data.row_bytes = kSide;
  image->data.pixels = image->indices.data();
  image->data.palette = image->palette.data();
  image->data.palette_size = static_cast<int32_t>(image->palette.size());
  return [image, corner](KT_Plotter_Device_Data& device) {
    const KT_Shared_Image shared{&image->data};
    kt_render<KT_ACTION_DCI_IMAGE>(device, &image->rendition, &corner, &shared);
  };
}

// Pages that turn every band of the page into its pixels: what they cost is the page's raw size.
// The A2 roll-paper page at 720 dpi in renderer positions: x 0 to 11744, y 0 to 16668.
constexpr int32_t kA2Width = 11744;
constexpr int32_t kA2Height = 16668;

// A comb of `teeth` teeth 1 dot wide and 1 dot apart, from x = `left` rightwards, standing on a back
// 100 dots high along the bottom of the A2 page and as high as the page.
std::vector<KT_DCI_Point> fine_comb(int32_t left, int32_t teeth) {
  std::vector<KT_DCI_Point> contour;
  for (int32_t k = teeth - 1; k >= 0; --k) {
    const int32_t tooth = left + 2 * k;
    contour.push_back({tooth + 1, k == teeth - 1 ? 0 : 100, 0});
    contour.push_back({tooth + 1, kA2Height, 0});
    contour.push_back({tooth, kA2Height, 0});
    contour.push_back({tooth, k == 0 ? 0 : 100, 0});
  }
  return contour;
}

// Two combs side by side across the page: every row alternates colour and paper 5,800 times.
std::optional<Drawing> two_combs() {
  Drawing_Builder builder;
  builder.colour(20, 20, 160).add(Drawing_Op::polygon, fine_comb(0, 2900));
  builder.colour(160, 20, 20).add(Drawing_Op::polygon, fine_comb(5806, 2900));
  return builder.done();
}

// A 4096 x 4096 image of random 32-bit pixels (kind 3), placed in 3 columns and 5 rows that
// overlap a little and together cover the A2 page.
Page_Drawing tiled_noise() {
  constexpr int32_t kSide = 4096;
  struct Image {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(size_t{kSide} * kSide);
    KT_Shared_Image_Data data;
    KT_Rendition_Color colour;
    KT_Rendition_Data rendition_data{nullptr, &colour, nullptr, nullptr};
    KT_Rendition rendition{&rendition_data};
  };
  auto image = std::make_shared<Image>();
  std::mt19937 random(7);
  for (uint32_t& pixel : image->pixels) pixel = static_cast<uint32_t>(random()) | 0xFF000000u;
  image->data.kind = KT_IMAGE_KIND_RGB32;
  image->data.rows = kSide;
  image->data.width = kSide;
  image->data.row_bytes = kSide * 4;
  image->data.pixels = image->pixels.data();
  return [image](KT_Plotter_Device_Data& device) {
    const KT_Shared_Image shared{&image->data};
    for (int32_t row = 0; row < 5; ++row) {
      for (int32_t column = 0; column < 3; ++column) {
        const KT_DCI_Point corner{column * (kA2Width - kSide) / 2, kSide - 1 + row * (kA2Height - kSide) / 4, 0};
        kt_render<KT_ACTION_DCI_IMAGE>(device, &image->rendition, &corner, &shared);
      }
    }
  };
}

void BM_TwoCombs_A2_720_Rgb(benchmark::State& state) { plot_drawing(state, kA2At720Rgb, two_combs(), ""); }
void BM_TiledNoise_A2_720_Rgb(benchmark::State& state) { plot_pages(state, kA2At720Rgb, tiled_noise()); }
BENCHMARK(BM_TwoCombs_A2_720_Rgb)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TiledNoise_A2_720_Rgb)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_DenseSheet_A2_720_Rgb(benchmark::State& state) {
  std::string error;
  plot_drawing(state, kA2At720Rgb, read_drawing(LX9R_DENSE_SHEET, error), error);
}
void BM_DenseSheet_A2_720_Palette(benchmark::State& state) {
  std::string error;
  plot_drawing(state, kA2At720Palette, read_drawing(LX9R_DENSE_SHEET, error), error);
}
void BM_DenseSheet_A2_360_Rgb(benchmark::State& state) {
  std::string error;
  plot_drawing(state, kA2At360Rgb, halved(read_drawing(LX9R_DENSE_SHEET, error)), error);
}
void BM_SampleSheet_A2_720_Rgb(benchmark::State& state) {
  std::string error;
  plot_drawing(state, kA2At720Rgb, read_drawing(LX9R_SAMPLE_DRAWING, error), error);
}
void BM_SampleSheet_A2_720_Palette(benchmark::State& state) {
  std::string error;
  plot_drawing(state, kA2At720Palette, read_drawing(LX9R_SAMPLE_DRAWING, error), error);
}
// A blank page is cleared: a page on which no hook ran sends nothing to the plotter output.
void BM_BlankPage_A2_720_Rgb(benchmark::State& state) {
  std::string error;
  plot_drawing(state, kA2At720Rgb, drawing_text("clear\n", error), error);
}
void BM_OneSmallShape_A2_720_Rgb(benchmark::State& state) {
  std::string error;
  plot_drawing(state, kA2At720Rgb, drawing_text("colour 200 40 40\npolygon 5800 8300 5900 8300 5850 8400\n", error),
               error);
}
void BM_BlankPage_A4_360_Rgb(benchmark::State& state) {
  std::string error;
  plot_drawing(state, kA4At360Rgb, drawing_text("clear\n", error), error);
}
void BM_CombClip1000_A4_360_Rgb(benchmark::State& state) { plot_drawing(state, kA4At360Rgb, comb_clip(1000), ""); }
void BM_CombClip10000_A4_360_Rgb(benchmark::State& state) { plot_drawing(state, kA4At360Rgb, comb_clip(10000), ""); }
void BM_CircleClipSquares_A4_360_Rgb(benchmark::State& state) { plot_drawing(state, kA4At360Rgb, squares(true), ""); }
void BM_Squares_A4_360_Rgb(benchmark::State& state) { plot_drawing(state, kA4At360Rgb, squares(false), ""); }
void BM_CircleClipDots_A4_360_Rgb(benchmark::State& state) { plot_drawing(state, kA4At360Rgb, clipped_dots(), ""); }
void BM_PaletteImageOffPage_A4_360_Palette(benchmark::State& state) {
  plot_pages(state, kA4At360Palette, palette_image({-5000, kA4Height, 0}));
}
void BM_PaletteImageOnPage_A4_360_Palette(benchmark::State& state) {
  plot_pages(state, kA4At360Palette, palette_image({0, kA4Height, 0}));
}

// Cases that take seconds a page run one page.
BENCHMARK(BM_DenseSheet_A2_720_Rgb)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DenseSheet_A2_720_Palette)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DenseSheet_A2_360_Rgb)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SampleSheet_A2_720_Rgb)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SampleSheet_A2_720_Palette)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BlankPage_A2_720_Rgb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneSmallShape_A2_720_Rgb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlankPage_A4_360_Rgb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CombClip1000_A4_360_Rgb)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CombClip10000_A4_360_Rgb)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CircleClipSquares_A4_360_Rgb)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Squares_A4_360_Rgb)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CircleClipDots_A4_360_Rgb)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PaletteImageOffPage_A4_360_Palette)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PaletteImageOnPage_A4_360_Palette)->Unit(benchmark::kMillisecond)->Iterations(1);

// Random colours on a palette page: a 4096 x 4096 image of opaque colours drawn at random (the same
// on every run), nearly every pixel a colour not met before, placed with its top left at the page's
// top left as an image with its own pixels (`image`) or through an image source (`source`).
std::optional<Drawing> random_colour_image(Drawing_Op op) {
  static const std::shared_ptr<const Png_Image> image = [] {
    constexpr int32_t kSide = 4096;
    std::vector<uint32_t> pixels(size_t{kSide} * kSide);
    std::mt19937 random(20261217);
    for (uint32_t& pixel : pixels) pixel = 0xFF000000 | (random() & 0xFFFFFF);
    return std::make_shared<const Png_Image>(Png_Image::of_rgba(kSide, kSide, pixels));
  }();
  Drawing drawing;
  drawing.images.push_back(image);
  Drawing_Command command;
  command.op = op;
  command.line = 1;
  command.points = {{0, kA4Height, 0}};
  drawing.commands.push_back(command);
  return drawing;
}
void BM_RandomColourImage_A4_360_Palette(benchmark::State& state) {
  plot_drawing(state, kA4At360Palette, random_colour_image(Drawing_Op::image), "");
}
void BM_RandomColourSource_A4_360_Palette(benchmark::State& state) {
  plot_drawing(state, kA4At360Palette, random_colour_image(Drawing_Op::source), "");
}
BENCHMARK(BM_RandomColourImage_A4_360_Palette)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RandomColourSource_A4_360_Palette)->Unit(benchmark::kMillisecond)->Iterations(1);

// A folder of its own for the files a case writes, removed with the program.
class Bench_Folder {
 public:
  explicit Bench_Folder(const std::string& name)
      : m_path(std::filesystem::temp_directory_path() / ("lx9r_page_benchmark_" + name + "_" + std::to_string(getpid()))) {
    std::filesystem::create_directories(m_path);
  }
  ~Bench_Folder() { std::filesystem::remove_all(m_path); }
  Bench_Folder(const Bench_Folder&) = delete;
  Bench_Folder& operator=(const Bench_Folder&) = delete;
  const std::filesystem::path& path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

// A drawing's `image` placements of one 4096 x 4096 RGB PNG file whose row y `row` gives, written
// once into a folder of its own that goes with the program.
class Png_Placements {
 public:
  using Row = std::function<void(int32_t y, uint8_t* pixels)>;
  Png_Placements(const std::string& name, const Row& row) : m_folder(name) {
    m_written = write_png(m_folder.path() / "image.png", kSide, kSide, row, m_error);
  }

  // Plots `count` placements with the image's top left pixel at (x, y) on a page of `kind`.
  void plot(benchmark::State& state, int count, int32_t x, int32_t y, const Page_Kind& kind = kA4At360Rgb) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "image " + std::to_string(x) + " " + std::to_string(y) + " image.png\n";
    std::ofstream(m_folder.path() / "placements.drawing") << text;
    std::string error = m_error;
    const std::optional<Drawing> drawing =
        m_written ? read_drawing(m_folder.path() / "placements.drawing", error) : std::nullopt;
    plot_drawing(state, kind, drawing, error);
  }

  static constexpr int32_t kSide = 4096;

 private:
  Bench_Folder m_folder;
  std::string m_error;
  bool m_written = false;
};

// Every pixel its own colour, in gradients.
Png_Placements& png_placements() {
  static Png_Placements placements("gradient", [](int32_t y, uint8_t* pixels) {
    for (int32_t x = 0; x < Png_Placements::kSide; ++x) {
      pixels[3 * x] = static_cast<uint8_t>(x);
      pixels[3 * x + 1] = static_cast<uint8_t>(y);
      pixels[3 * x + 2] = static_cast<uint8_t>(x / 256 + y / 256 * 16);
    }
  });
  return placements;
}

// Random colours, as a file without alpha: the part that lands is converted to host colours.
Png_Placements& random_colour_png() {
  static Png_Placements placements("random", [random = std::mt19937(20261217)](int32_t, uint8_t* pixels) mutable {
    for (int32_t k = 0; k < 3 * Png_Placements::kSide; ++k) pixels[k] = static_cast<uint8_t>(random());
  });
  return placements;
}

void BM_PngImageOffPage10_A4_360_Rgb(benchmark::State& state) { png_placements().plot(state, 10, -5000, kA4Height); }
void BM_PngImageOffPage100_A4_360_Rgb(benchmark::State& state) { png_placements().plot(state, 100, -5000, kA4Height); }
void BM_PngImageOnPage_A4_360_Rgb(benchmark::State& state) { png_placements().plot(state, 1, 0, kA4Height); }

BENCHMARK(BM_PngImageOffPage10_A4_360_Rgb)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PngImageOffPage100_A4_360_Rgb)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PngImageOnPage_A4_360_Rgb)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RandomColourPngImage_A4_360_Palette(benchmark::State& state) {
  random_colour_png().plot(state, 1, 0, kA4Height, kA4At360Palette);
}
BENCHMARK(BM_RandomColourPngImage_A4_360_Palette)->Unit(benchmark::kMillisecond)->Iterations(1);

// Many small images (symbols, icons, hatch tiles): 64 RGB PNG files of 6 x 4 random colours (the
// same on every run), placed 100,000 times over an A4 page at 360 dpi on the grid of the squares
// above, placement k taking file k % 64, as `image` or through an image source (`source`). On a
// palette page each of the 1,536 colours is matched in the first 64 placements and met again in
// every later one.
class Small_Images {
 public:
  Small_Images() : m_folder("small") {
    std::mt19937 random(20260117);
    for (int file = 0; file < kFiles && m_error.empty(); ++file) {
      write_png(m_folder.path() / name(file), kWidth, kHeight,
                [&](int32_t, uint8_t* pixels) {
                  for (int32_t k = 0; k < 3 * kWidth; ++k) pixels[k] = static_cast<uint8_t>(random());
                },
                m_error);
    }
  }

  void plot(benchmark::State& state, const char* op, const Page_Kind& kind) {
    std::string text;
    int placement = 0;
    grid_of_100000([&](int32_t x, int32_t y) {
      text += std::string(op) + " " + std::to_string(x) + " " + std::to_string(y + kHeight - 1) + " " +
              name(placement++ % kFiles) + "\n";
    });
    const std::filesystem::path file = m_folder.path() / (std::string(op) + ".drawing");
    std::ofstream(file) << text;
    std::string error = m_error;
    const std::optional<Drawing> drawing = error.empty() ? read_drawing(file, error) : std::nullopt;
    plot_drawing(state, kind, drawing, error);
  }

 private:
  static constexpr int kFiles = 64;
  static constexpr int32_t kWidth = 6;
  static constexpr int32_t kHeight = 4;
  static std::string name(int file) { return "small" + std::to_string(file) + ".png"; }

  Bench_Folder m_folder;
  std::string m_error;
};

Small_Images& small_images() {
  static Small_Images images;
  return images;
}

void BM_SmallImages_A4_360_Rgb(benchmark::State& state) { small_images().plot(state, "image", kA4At360Rgb); }
void BM_SmallImages_A4_360_Palette(benchmark::State& state) { small_images().plot(state, "image", kA4At360Palette); }
void BM_SmallSources_A4_360_Rgb(benchmark::State& state) { small_images().plot(state, "source", kA4At360Rgb); }
void BM_SmallSources_A4_360_Palette(benchmark::State& state) { small_images().plot(state, "source", kA4At360Palette); }
BENCHMARK(BM_SmallImages_A4_360_Rgb)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SmallImages_A4_360_Palette)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SmallSources_A4_360_Rgb)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SmallSources_A4_360_Palette)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

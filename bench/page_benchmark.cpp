// Whole pages through the staged plug-in as plothost plots them, from begin_picture to the last
// band the print module sends: the sample A2 sheet at 720 dpi in the RGB colour system, a blank A2
// page at 720 dpi and a blank A4 page at 360 dpi. Reports page pixels per second, the process's
// peak memory during a page (the kernel's resident high-water mark, VmHWM, started afresh before
// each page), its memory before the page and the growth between them (memory the allocator kept
// from an earlier page counts in "before"), the bytes of the page image's tiles once the page is
// drawn (what the growth is to be measured against), and the printer stream's size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <morvaconf/kt_exception.h>
#include <morvaconf/kt_shoebox.h>
#include <morvaconf_stub/state.h>
#include <pixmill_stub/state.h>
#include <win32_stub/state.h>

#include "driver/raster.h"
#include "host/drawing.h"
#include "host/drawing_render.h"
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

void plot_pages(benchmark::State& state, const char* media, float dpi, int32_t color_system, const char* drawing_file) {
  std::string error;
  // A blank page is cleared: a page on which no hook ran sends nothing to the plotter output.
  const std::optional<Drawing> drawing =
      drawing_file != nullptr ? read_drawing(drawing_file, error)
                              : parse_drawing("clear\n", [](const std::string&, std::string&) { return std::nullopt; }, error);
  if (!drawing) {
    state.SkipWithError(error.c_str());
    return;
  }
  // The plug-in loads its print module from the host program's folder: the staged one.
  win32_stub::set_program_path(wide(staged::host_dir() / "plothost"));
  const PluginModule plugin(wide(staged::plugin_file()));
  Plot_Session session;
  std::wstring setup_error;
  Page_Request request;
  request.media = wide(media);
  request.dpi = dpi;
  if (!plugin.loaded() || !session.prepare(plugin, request, nullptr, color_system, setup_error)) {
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
  long before_kb = 0;
  long peak_kb = 0;
  long growth_kb = 0;
  long long tile_bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Drawing_Renderer renderer(*drawing);
    before_kb = status_kb("VmRSS");
    reset_peak();
    state.ResumeTiming();
    try {
      device.begin_picture(nullptr);
      renderer.draw_page(device);
      // Read between two calls the benchmark times: it costs a load.
      tile_bytes = std::max(tile_bytes, pixmill_stub::state().live_tile_bytes);
      device.end_picture();
    } catch (const KT_Exception& failure) {
      state.SkipWithError(failure.what());
      break;
    }
    state.PauseTiming();
    const long page_peak_kb = status_kb("VmHWM");
    peak_kb = std::max(peak_kb, page_peak_kb);
    growth_kb = std::max(growth_kb, page_peak_kb - before_kb);
    state.ResumeTiming();
  }
  const double pixels = static_cast<double>(raster.page_width()) * static_cast<double>(raster.page_height());
  state.counters["pixels_per_second"] =
      benchmark::Counter(pixels * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["page_megapixels"] = pixels / 1e6;
  state.counters["rss_before_MB"] = static_cast<double>(before_kb) / 1024.0;
  state.counters["peak_MB"] = static_cast<double>(peak_kb) / 1024.0;
  state.counters["peak_above_before_MB"] = static_cast<double>(growth_kb) / 1024.0;
  state.counters["inked_tiles_MB"] = static_cast<double>(tile_bytes) / (1024.0 * 1024.0);
  state.counters["stream_MB"] =
      static_cast<double>(capture.total - total_before) / 1e6 / static_cast<double>(state.iterations());
}

void BM_SampleSheet_A2_720_Rgb(benchmark::State& state) {
  plot_pages(state, "A2_Roll_Paper_Portrait", 720.0f, 1, LX9R_SAMPLE_DRAWING);
}
void BM_BlankPage_A2_720_Rgb(benchmark::State& state) { plot_pages(state, "A2_Roll_Paper_Portrait", 720.0f, 1, nullptr); }
void BM_BlankPage_A4_360_Rgb(benchmark::State& state) { plot_pages(state, "A4_Roll_Paper_Portrait", 360.0f, 1, nullptr); }

BENCHMARK(BM_SampleSheet_A2_720_Rgb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlankPage_A2_720_Rgb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlankPage_A4_360_Rgb)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Fuzzes the drawing reader and renders every drawing it takes as plothost plot does: through the
// staged plug-in's device, page by page, in every resolution/colour/memory entry at 360 and 720 dpi,
// on a page of 5 x 5 mm. The drawing lies in a folder with two images it may name ("rgba.png", 3 x 2
// pixels with alpha, also linked as "link.png", and "rgb.png", 16 x 12 pixels) and an empty folder
// "sub"; the printer's stream of every plot must decode with each job and page ended, and hold no
// more pages than the drawing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <morvaconf/kt_exception.h>
#include <morvaconf/kt_media.h>
#include <morvaconf/kt_shoebox.h>
#include <morvaconf_stub/state.h>
#include <test_state/test_state.h>
#include <win32_stub/state.h>
#include <windows.h>

#include "host/drawing.h"
#include "host/drawing_render.h"
#include "host/plot_session.h"
#include "host/png_image.h"
#include "host/test_support/printer_stream.h"
#include "host/test_support/staged.h"
#include "input_file.h"
#include "tests/host/rgba_png.h"

namespace {

// Bounds on what is read: a few pages of a few commands, each of a few points, and small images.
Drawing_Limits fuzz_limits() {
  Drawing_Limits limits;
  limits.max_bytes = 64 << 10;
  limits.max_line_bytes = 4 << 10;
  limits.max_points = 64;
  limits.max_commands = 256;
  limits.max_pages = 3;
  limits.max_images = 4;
  limits.max_image_pixels = 1024;
  return limits;
}

// The work of rendering a drawing, in units of about 10 ms for the ten plots under the sanitizers:
// a unit for each command drawn and each triangle of a strip, times one more than the clip edges
// it is drawn under (clipping looks at every edge on every row), and 20 for each page (its print
// job). A drawing of more is read but not plotted, so that no run comes near the fuzz run's 10 s.
constexpr size_t kMaxWork = 200;

size_t work_of(const Drawing& drawing) {
  size_t work = 0;
  size_t clip_edges = 0;
  for (const Drawing_Command& command : drawing.commands) {
    switch (command.op) {
      case Drawing_Op::colour:
        break;
      case Drawing_Op::clip:
        clip_edges += command.points.size();
        break;
      case Drawing_Op::unclip:
        clip_edges = 0;
        break;
      case Drawing_Op::page:
        work += 20;
        break;
      case Drawing_Op::strip:
        work += (command.points.size() - 2) * (1 + clip_edges);
        break;
      case Drawing_Op::clear:
      case Drawing_Op::dot:
      case Drawing_Op::polygon:
      case Drawing_Op::image:
      case Drawing_Op::source:
        work += 1 + clip_edges;
        break;
    }
  }
  return work + 20;  // the last page
}

// The page: a printable area of 5 x 5 mm on A4 roll paper, 141 x 141 dots at 720 dpi.
constexpr const wchar_t* kMedia = L"A4_Roll_Paper_Portrait";
constexpr KT_Media_Area kSmallArea{3.0f, 8.0f, 3.0f, 8.0f};

// The plug-in loads its print modules from the host program's folder.
void as_staged_host() {
  if (!win32_stub::set_program_path(wide(staged::host_dir() / "plothost"))) std::abort();
}

// The staged plug-in with one printer definition per entry and resolution, its print modules kept
// loaded for the fuzzer's life: the job loads and frees them on every page, and libFuzzer's
// coverage counters of code that was unloaded would point into nothing.
class Plotter {
 public:
  // The copy spool goes to `spool_folder`.
  explicit Plotter(const std::filesystem::path& spool_folder) : m_plugin(wide(staged::plugin_file())) {
    as_staged_host();
    if (!m_plugin.loaded()) std::abort();
    for (const char* module : {"ZV_MOD1.DLL", "ZV_MOD2.DLL", "ZV_MOD3.DLL", "ZV_MOD4.DLL", "ZV_MOD5.DLL"}) {
      if (LoadLibraryW(wide(staged::host_dir() / "drv" / module).c_str()) == nullptr) std::abort();
    }
    m_application.set_output_path(fuzz::platform_path(spool_folder / "").c_str());
    m_shoebox.set_application_shoebox(&m_application);
    for (int entry = 0;; ++entry) {
      bool selected = false;
      for (const float dpi : {360.0f, 720.0f}) {
        auto session = std::make_unique<Plot_Session>();
        Page_Request request;
        request.media = kMedia;
        request.dpi = dpi;
        request.entry = entry;
        std::wstring error;
        if (!session->load(m_plugin, error)) std::abort();
        if (!session->select(request, nullptr, -1, error)) break;
        selected = true;
        KT_Plotter_Definition& definition = session->definition();
        definition.get_plotter_configuration()->get_media_configuration()->set_printable_area(kSmallArea);
        definition.set_shoebox(&m_shoebox);
        make_device(*session);
        m_sessions.push_back(std::move(session));
      }
      if (!selected) break;
    }
    if (m_sessions.size() < 2) std::abort();
  }

  // Plots the drawing once per definition; the stream of each is checked.
  void plot(const Drawing& drawing) {
    for (const std::unique_ptr<Plot_Session>& session : m_sessions) {
      std::string stream;
      morvaconf_stub::Output_Capture& capture = morvaconf_stub::state().io_output;
      capture.limit = 0;
      capture.consumer = [&stream](const unsigned char* bytes, size_t size) {
        stream.append(reinterpret_cast<const char*>(bytes), size);
      };
      const bool plotted = plot_pages(session->device(), drawing);
      capture.consumer = nullptr;
      if (plotted) {
        check_stream(stream, drawing.page_count());
      } else {
        make_device(*session);
      }
    }
  }

 private:
  // A device made and configured as plothost does it. Made once per definition, as its set-up
  // takes most of a second under the sanitizers, it plots one input after another as a host's
  // device plots one drawing after another; a plot that failed leaves it to a new one.
  void make_device(Plot_Session& session) {
    std::wstring error;
    if (!session.create_device(m_plugin, error)) std::abort();
    session.configure();
  }

  // False when the plug-in threw a failure record, which ends a plot as it ends plothost's.
  static bool plot_pages(KT_Plotter_Device_Data& device, const Drawing& drawing) {
    try {
      Drawing_Renderer renderer(drawing);
      for (size_t page = 1; page <= drawing.page_count(); ++page) {
        device.begin_picture(nullptr);
        renderer.draw_page(device);
        device.end_picture();
      }
    } catch (const KT_Exception&) {
      return false;
    } catch (KT_Exception* record) {
      delete record;
      return false;
    }
    return true;
  }

  // The stream decodes, every job and page in it ended, and no more pages were printed than drawn.
  static void check_stream(const std::string& bytes, size_t pages) {
    const std::optional<printer_stream::Stream> stream = printer_stream::decode(bytes);
    if (!stream) std::abort();
    size_t printed = 0;
    for (const printer_stream::Job& job : stream->jobs) {
      if (!job.ended) std::abort();
      for (const printer_stream::Page& page : job.pages) {
        if (!page.ended) std::abort();
        ++printed;
      }
    }
    if (printed > pages) std::abort();
  }

  PluginModule m_plugin;
  KT_Trelcad_Shoebox m_application;
  KT_Shoebox m_shoebox;
  std::vector<std::unique_ptr<Plot_Session>> m_sessions;
};

void write_file(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
  FILE* output = std::fopen(file.c_str(), "wb");
  if (output == nullptr) std::abort();
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), output) == bytes.size();
  if (std::fclose(output) != 0 || !written) std::abort();
}

// The images a drawing may name, in `folder`.
void lay_out_images(const std::filesystem::path& folder) {
  write_file(folder / "rgba.png", kRgbaPng);
  std::filesystem::create_hard_link(folder / "rgba.png", folder / "link.png");
  std::filesystem::create_directory(folder / "sub");
  std::string error;
  const bool written = write_png(
      folder / "rgb.png", 16, 12,
      [](int32_t y, uint8_t* pixels) {
        for (int32_t x = 0; x < 16; ++x) {
          pixels[3 * x] = static_cast<uint8_t>(x * 16);
          pixels[3 * x + 1] = static_cast<uint8_t>(y * 20);
          pixels[3 * x + 2] = static_cast<uint8_t>((x + y) * 8);
        }
      },
      error);
  if (!written) std::abort();
}

// The drawing's file, with the images beside it; its folder goes when the fuzzer ends.
const fuzz::Input_File drawing_file("a.drawing");
// Made before the first input and never destroyed: the plug-in and the print modules stay loaded
// until the fuzzer has ended.
Plotter* plotter = nullptr;

}  // namespace

// The set-up takes seconds under the sanitizers: done before the first input, outside its time.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  lay_out_images(drawing_file.folder());
  plotter = new Plotter(drawing_file.folder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // The stand-ins record their calls for tests: forgotten here, so that memory stays flat.
  test_state::reset();
  as_staged_host();
  if (!drawing_file.write(data, size)) return -1;
  std::string error;
  const std::optional<Drawing> drawing = read_drawing(drawing_file.path(), error, fuzz_limits());
  if (drawing && work_of(*drawing) <= kMaxWork) plotter->plot(*drawing);
  return 0;
}

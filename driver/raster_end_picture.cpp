// end_picture: the page job that prints the page image through the print module ZV_MOD5, two rows
// at a time, with the status window, cancellation and copies; one guard releases what the job holds
// on every path.
#include <pixmill/image.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "driver/colour_table.h"
#include "driver/copy_spool.h"
#include "driver/output_path.h"
#include "driver/print_module.h"
#include "driver/print_module_error_text.h"
#include "driver/raster.h"
#include "driver/row_conversion.h"
#include "driver/status_window.h"
#include "frame/model_failure.h"

namespace {

constexpr const wchar_t* kOrigin = L"RASTER_Driver::end_picture";

// Items of the job's records that name no print module error.
constexpr const wchar_t* kPlotterOutputItem = L"m_plotter_io";
constexpr const wchar_t* kRowSourceItem = L"Row_Source";
constexpr const wchar_t* kLineBufferItem = L"line buffer";
constexpr const wchar_t* kSpoolItem = L"zarvo.cpy";

// The job module's media source of roll paper without borders, which takes the borderless record.
constexpr int32_t kBorderlessSource = 1;

[[noreturn]] void ThrowJobFailure(const wchar_t* item) {
  ThrowModelError(kMessageFileWriterLoad, kOrigin, item, Source::raster);
}

// Bits per pixel of the page image by colour system; 0 for none the job knows (nothing converts).
int32_t page_bits_per_pixel(int32_t color_system) {
  switch (color_system) {
    case KT_ResColorMem::COLOR_PALETTE: return 8;
    case KT_ResColorMem::COLOR_RGB: return 24;
    case KT_ResColorMem::COLOR_BITONAL: return 1;
    default: return 0;
  }
}

// The page as the job sends it: its rows, the pixels converted a row and the band width sent.
struct Page_Shape {
  int32_t rows = 0;
  int32_t pixels = 0;
  int32_t band_width = 0;
};

// The device's page sizes, checked so that a band's rectangle and stride fit their 32 bits and both
// lines of the line buffer lie within it.
Page_Shape page_shape(const RASTER_Driver& device) {
  const int64_t rows = device.page_height();
  const int64_t pixels = device.page_width();
  const int64_t band_width = device.band_width();
  if (rows < 0 || rows > INT32_MAX - 1 || pixels < 0 || pixels > INT32_MAX || band_width < 1 ||
      band_width > INT32_MAX / 4) {
    ThrowJobFailure(kLineBufferItem);
  }
  return {static_cast<int32_t>(rows), static_cast<int32_t>(pixels), static_cast<int32_t>(band_width)};
}

// The plot's output path from the shoebox's application data; empty when there is none.
std::wstring plot_output_path(const KT_Plotter_Definition* definition) {
  if (definition == nullptr) return {};
  const KT_Smart_Pointer<KT_Shoebox> shoebox = definition->get_shoebox();
  if (shoebox.get() == nullptr) return {};
  const KT_Smart_Pointer<KT_Trelcad_Shoebox> application = shoebox->get_application_data();
  return application.get() != nullptr ? application->get_output_path() : L"";
}

// Everything one page job holds. Its end releases all of it on every path, a failure that the
// host's plotter output throws from within the module's output callback too: the module, the row
// reader and its buffer, the line buffer, the copy spool, the status window, the plotter output's
// page, the abort monitor and the page image.
struct Page_Job {
  explicit Page_Job(RASTER_Driver& device) noexcept : device(device) {}
  ~Page_Job() {
    rows.reset();
    lines.reset();
    copy_spool.release();
    if (window_open) status_window_close();
    if (page_begun) device.plotter_io()->end_page();
    device.set_abort_monitor(nullptr);
    device.page_image().release();
  }
  Page_Job(const Page_Job&) = delete;
  Page_Job& operator=(const Page_Job&) = delete;

  RASTER_Driver& device;
  std::wstring output_path;
  int32_t copies = 1;
  Print_Module module;  // unloads itself when the job goes
  std::optional<Row_Source> rows;
  std::unique_ptr<uint32_t[]> lines;  // two lines of output pixels, line 1 from the band width on
  bool page_begun = false;
  bool window_open = false;
  Status_Progress progress;
};

// The status window follows a replayed copy chunk by chunk.
class Window_Replay_Progress final : public Replay_Progress {
 public:
  explicit Window_Replay_Progress(Status_Progress& progress) : m_progress(progress) {}
  void copy_started(int32_t last_chunk) override { status_window_reset_page_bar(m_progress, last_chunk); }
  void chunk_sent() override { status_window_row_step(m_progress); }

 private:
  Status_Progress& m_progress;
};

// A row reader over the whole page image from the page origin; a page that cannot be read is a
// failure, never a blank page.
void open_rows(Page_Job& job) {
  job.rows.reset();
  const Pxm::Image* image = job.device.page_image().image();
  Pxm::RowReader* reader =
      image != nullptr ? image->row_reader(image->size(), Pxm::Point{0, job.device.page_origin_y()}, 0) : nullptr;
  job.rows.emplace(reader);
  if (!job.rows->ready()) ThrowJobFailure(kRowSourceItem);
}

// The line buffer, zeroed; page width x 8 + 8 bytes, or more when line 1 needs it.
void allocate_lines(Page_Job& job, const Page_Shape& shape) {
  const size_t pixels = static_cast<size_t>(shape.pixels);
  const size_t size = std::max(2 * pixels + 2, static_cast<size_t>(shape.band_width) + pixels);
  job.lines.reset(new (std::nothrow) uint32_t[size]());
  if (job.lines == nullptr) ThrowJobFailure(kLineBufferItem);
}

// Sends the band of `height` lines (1 or 2) from the line buffer as page rows `top` on.
void send_band(Page_Job& job, uint32_t handle, const Page_Shape& shape, int32_t height, int32_t top) {
  const BandRect band{0, 0, shape.band_width, height};
  const BandBuffer buffer{.stride = shape.band_width * 4, .lines = job.lines.get()};
  const BandRect page{0, top, shape.band_width, top + height};
  const BandExtra extra;
  const int32_t result = job.module.BandOut(handle, &band, &buffer, 0, &page, &extra);
  if (result != 0) ThrowJobFailure(print_module_error_text(result));
}

// Converts and sends the page's rows, two a band, a chunk boundary after each. False when the abort
// monitor cancelled the plot (a converted line waiting for its partner is not sent then).
bool send_rows(Page_Job& job, uint32_t handle, const Page_Shape& shape, int32_t bits) {
  uint32_t* const lines[2] = {job.lines.get(), job.lines.get() + shape.band_width};
  int t = 0;
  for (int32_t row = 0; row < shape.rows; ++row) {
    status_window_row_step(job.progress);
    if (job.device.abort_requested() != 0) return false;
    // A reader that runs out ends the page early, without error.
    if (!convert_raster_row(*job.rows, bits, grey_row_flag, shape.pixels, lines[t])) return true;
    t = 1 - t;
    if (t == 0) send_band(job, handle, shape, 2, row - 1);
    copy_spool.chunk_boundary();
  }
  if (t == 1) {
    send_band(job, handle, shape, 1, shape.rows - 1);
    copy_spool.chunk_boundary();
  }
  return true;
}

// One run of the print module over the page, from its load to its unload. The first run opens the
// copy spool, allocates the line buffer and opens the status window; a later one makes a further copy
// with the spool off. False when the abort monitor cancelled the plot during the rows.
bool run_module(Page_Job& job, const Page_Shape& shape, int32_t bits, bool first) {
  RASTER_Driver& device = job.device;
  open_rows(job);
  if (first) job.copies = copy_spool.open(job.output_path.c_str(), device.copies(), shape.rows);
  if (const wchar_t* missing = job.module.load()) ThrowJobFailure(missing);

  // The blocks live until the job is destroyed.
  PrintJobInfo job_info;
  device.fill_job_info(&job_info);
  PrintAdjustInfo adjust;
  device.fill_adjust_info(&adjust);
  PrintModeInfo mode;
  device.fill_print_mode_info(&mode);
  job_info.adjust = &adjust;
  job_info.mode = &mode;
  const PrintBorderlessInfo borderless;
  if (device.media_source() == kBorderlessSource) job_info.borderless = &borderless;
  if (grey_row_flag != 0 || grey_palette_flag != 0 || bits == 1) job_info.mode_word_3 = 0;
  PrintModuleInfo modules;
  device.fill_module_info(&modules);

  uint32_t handle = 0;
  int32_t result = job.module.InitJob(&handle, &job_info, &modules);
  if (result != 0) ThrowJobFailure(print_module_error_text(result));
  PrintPageInfo page;
  device.fill_page_info(&page);
  result = job.module.InitPage(handle, &page);
  if (result != 0) ThrowJobFailure(print_module_error_text(result));

  if (first) {
    allocate_lines(job, shape);
    job.progress = status_window_open(shape.rows, job.copies, output_path_names_file(job.output_path.c_str()));
    job.window_open = true;
  } else {
    status_window_reset_page_bar(job.progress, shape.rows);
  }
  copy_spool.chunk_boundary();  // the job's and page's start make chunk 0

  const bool finished = send_rows(job, handle, shape, bits);
  // Their answers change nothing: the page has been sent.
  job.module.TerminatePage(handle);
  job.module.DestroyJob(handle);
  job.module.unload();
  job.rows.reset();
  return finished;
}

// Copies 2 on: replayed from the copy spool, or, when it holds no whole stream, made by running the
// module again once per copy.
void make_further_copies(Page_Job& job, const Page_Shape& shape, int32_t bits) {
  Window_Replay_Progress progress(job.progress);
  switch (copy_spool.replay(job.device, job.copies, progress)) {
    case Replay_Result::replayed:
    case Replay_Result::cancelled: return;
    case Replay_Result::read_failed: ThrowJobFailure(kSpoolItem);
    case Replay_Result::unavailable: break;
  }
  copy_spool.release();
  for (int32_t copy = 2; copy <= job.copies; ++copy) {
    if (job.device.abort_requested() != 0 || !run_module(job, shape, bits, false)) return;
  }
}

}  // namespace

void RASTER_Driver::end_picture() {
  const int32_t bits = page_bits_per_pixel(m_color_system);
  Page_Job job(*this);
  if (abort_requested() != 0) return;  // nothing is printed
  job.output_path = plot_output_path(m_plotter_definition);
  if (m_plotter_io.get() == nullptr || !m_plotter_io->begin_page()) ThrowJobFailure(kPlotterOutputItem);
  job.page_begun = true;
  const Page_Shape shape = page_shape(*this);
  if (!run_module(job, shape, bits, true)) return;  // cancelled: no further copies
  copy_spool.end_recording();
  if (job.copies >= 2) make_further_copies(job, shape, bits);
}

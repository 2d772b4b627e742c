// plothost plot: arguments, the plot's settings, the page loop, the printer's bytes and progress.
#include "host/plot.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include <morvaconf/kt_abort_monitor.h>
#include <morvaconf/kt_custom_data.h>
#include <morvaconf/kt_plotter_configuration.h>
#include <morvaconf/kt_shoebox.h>
#include <morvaconf_stub/state.h>
#include <win32_stub/state.h>

#include "host/drawing_render.h"
#include "host/messages.h"
#include "host/output_file.h"
#include "host/page_preview.h"
#include "host/plot_session.h"
#include "host/plotter_settings_file.h"
#include "host/same_file.h"

namespace {

// A whole number from `low` to `high`, nothing else in the text.
std::optional<int64_t> whole_number(const char* text, int64_t low, int64_t high) {
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(text, &end, 10);
  if (*text == '\0' || *end != '\0' || errno != 0 || value < low || value > high) return std::nullopt;
  return value;
}

// The host's plot background, which the printer's configuration carries for the driver: the
// paper's white (red lowest), so that what is not drawn stays unprinted on every colour system.
void set_paper_background(KT_Plotter_Definition& definition) {
  const KT_Smart_Pointer<KT_Custom_Data> data = custom_setting_data(definition, L"RASTER_RGB_Back_Color");
  if (auto* colour = dynamic_cast<KT_Long_Custom_Data*>(data.get())) colour->set_value(0x00FFFFFF);
}

// Sets the custom-data item `key` of the definition's configuration to `value`, read by the
// item's type: a whole number for a long, true/false or 1/0 for a boolean, any text for a text.
bool apply_setting(KT_Plotter_Definition& definition, const std::wstring& key, const std::wstring& value,
                   std::wstring& error) {
  const KT_Smart_Pointer<KT_Custom_Data> data = custom_setting_data(definition, key.c_str());
  if (data == nullptr) {
    error = L"the printer has no custom setting " + key;
    return false;
  }
  const std::string narrow = std::filesystem::path(value).string();
  if (auto* number = dynamic_cast<KT_Long_Custom_Data*>(data.get())) {
    const std::optional<int64_t> parsed = whole_number(narrow.c_str(), INT32_MIN, INT32_MAX);
    if (!parsed) {
      error = L"the custom setting " + key + L" takes a whole number, not " + value;
      return false;
    }
    number->set_value(static_cast<int32_t>(*parsed));
  } else if (auto* flag = dynamic_cast<KT_Boolean_Custom_Data*>(data.get())) {
    if (value != L"true" && value != L"false" && value != L"1" && value != L"0") {
      error = L"the custom setting " + key + L" takes true or false, not " + value;
      return false;
    }
    flag->set_value(value == L"true" || value == L"1");
  } else if (auto* text = dynamic_cast<KT_String_Custom_Data*>(data.get())) {
    text->set_value(value.c_str());
  } else {
    error = L"the custom setting " + key + L" holds a value plothost cannot set";
    return false;
  }
  return true;
}

// Progress on standard error while a page prints: the status window's page bar, read through the
// system, reported at every tenth of its range.
class Progress_Report {
 public:
  void start_page(size_t page, size_t pages) {
    m_page = page;
    m_pages = pages;
    m_reported = -1;
  }
  void update() {
    const std::vector<win32_stub::WindowInfo> bars = win32_stub::windows_of_class(L"msctls_progress32");
    if (bars.empty() || !bars.front().progress) return;
    const win32_stub::ProgressBarState& bar = *bars.front().progress;
    if (bar.high <= bar.low) return;
    const int tenth = static_cast<int>(int64_t{bar.position - bar.low} * 10 / (bar.high - bar.low));
    if (tenth <= m_reported || tenth > 10) return;
    m_reported = tenth;
    std::fwprintf(stderr, L"plothost: printing page %zu of %zu: %d%%\n", m_page, m_pages, tenth * 10);
  }

 private:
  size_t m_page = 0;
  size_t m_pages = 0;
  int m_reported = -1;
};

// While a plot runs, what the printer receives goes to the output file and the preview as it comes
// and drives the progress report; the capture keeps none of it. An output that fails stops the
// plot, as a host stops a plot it can no longer write. Puts the capture back as it was when it goes.
class Printer_Stream_Sink {
 public:
  Printer_Stream_Sink(Output_File& output, Page_Preview* preview, KT_Abort_Monitor& monitor,
                      Progress_Report& progress) {
    morvaconf_stub::Output_Capture& capture = morvaconf_stub::state().io_output;
    m_limit = capture.limit;
    capture.limit = 0;
    capture.consumer = [&output, preview, &monitor, &progress](const unsigned char* bytes, size_t size) {
      output.write(bytes, size);
      if (output.failed()) monitor.set_cancelled(true);
      if (preview != nullptr) preview->take(bytes, size);
      progress.update();
    };
  }
  ~Printer_Stream_Sink() {
    morvaconf_stub::Output_Capture& capture = morvaconf_stub::state().io_output;
    capture.consumer = nullptr;
    capture.limit = m_limit;
  }
  Printer_Stream_Sink(const Printer_Stream_Sink&) = delete;
  Printer_Stream_Sink& operator=(const Printer_Stream_Sink&) = delete;

 private:
  size_t m_limit;
};

// The plot's output path: the output's folder, so that the plot goes to the printer and the copy
// spool file lies beside the output.
std::filesystem::path output_folder(const std::filesystem::path& output) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(output, error);
  const std::filesystem::path folder = (error ? output : absolute).parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// The files the plot reads, which it must not write over.
std::vector<Named_File> inputs_of(const Plot_Request& request, const Drawing& drawing) {
  std::vector<Named_File> inputs{{"the drawing", request.drawing}};
  for (const std::filesystem::path& image : drawing.image_files) inputs.push_back({"the image", image});
  if (!request.config.empty()) inputs.push_back({"the configuration", request.config});
  return inputs;
}

}  // namespace

Page_Argument read_plot_argument(int argc, char** argv, int& index, Plot_Request& request, std::wstring& error) {
  const std::string arg = argv[index];
  if (arg == "--entry" && request.color_system != -1) {
    error = L"--entry and --colour-system both choose the entry; give one";
    return Page_Argument::bad;
  }
  const Page_Argument page = read_page_argument(argc, argv, index, request.page, error);
  if (page != Page_Argument::other) return page;
  if (!arg.empty() && arg[0] != '-') {
    if (!request.drawing.empty()) {
      error = L"one drawing at a time, not also " + wide_text(arg);
      return Page_Argument::bad;
    }
    request.drawing = arg;
    return Page_Argument::taken;
  }
  if (index + 1 >= argc) return Page_Argument::other;
  const char* value = argv[index + 1];
  if (arg == "-o") {
    request.output = value;
  } else if (arg == "--config") {
    request.config = value;
  } else if (arg == "--preview") {
    request.preview = value;
  } else if (arg == "--source") {
    if (!read_source_argument(value, request.source, error)) return Page_Argument::bad;
  } else if (arg == "--colour-system") {
    const std::string system = value;
    request.color_system = system == "palette" ? 0 : system == "rgb" ? 1 : system == "bitonal" ? 2 : -1;
    if (request.color_system == -1) {
      error = L"the colour system must be palette, rgb or bitonal, not " + wide_text(value);
      return Page_Argument::bad;
    }
    if (request.page.entry_given) {
      error = L"--entry and --colour-system both choose the entry; give one";
      return Page_Argument::bad;
    }
  } else if (arg == "--set") {
    const std::wstring setting = wide_text(value);
    const size_t equals = setting.find(L'=');
    if (equals == std::wstring::npos || equals == 0) {
      error = L"a setting is KEY=VALUE, not " + setting;
      return Page_Argument::bad;
    }
    request.settings.emplace_back(setting.substr(0, equals), setting.substr(equals + 1));
  } else if (arg == "--copies") {
    const std::optional<int64_t> copies = whole_number(value, 1, 999);
    if (!copies) {
      error = L"the copies must be a whole number from 1 to 999, not " + wide_text(value);
      return Page_Argument::bad;
    }
    request.copies = static_cast<int32_t>(*copies);
  } else if (arg == "--cancel-at-row") {
    const std::optional<int64_t> row = whole_number(value, 0, INT32_MAX);
    if (!row) {
      error = L"the row must be a whole number from 0 up, not " + wide_text(value);
      return Page_Argument::bad;
    }
    request.cancel_at_row = *row;
  } else {
    return Page_Argument::other;
  }
  ++index;
  return Page_Argument::taken;
}

int plot_drawing(const PluginModule& plugin, const Plot_Request& request) {
  std::string drawing_error;
  const std::optional<Drawing> drawing = read_drawing(request.drawing, drawing_error);
  if (!drawing) return fail(drawing_error);
  // The outputs are opened first, so that one that cannot be written stops the plot at once, and
  // told apart from the inputs by what was opened. The plug-in itself writes the copy spool file of
  // two or more copies into the plot's output path.
  Output_File output;
  Output_File preview_file;
  std::string output_error;
  if (!output.open(request.output, output_error) ||
      (!request.preview.empty() && !preview_file.open(request.preview, output_error))) {
    return fail(output_error);
  }
  std::vector<Named_Output> outputs{{"the output", request.output, output.target()}};
  if (!request.preview.empty()) outputs.push_back({"the preview", request.preview, preview_file.target()});
  const std::filesystem::path folder = output_folder(request.output);
  if (request.copies >= 2) outputs.push_back({"the copy spool", folder / "zarvo.cpy", target_of(folder / "zarvo.cpy")});
  const std::string clash = output_clash(outputs, inputs_of(request, *drawing));
  if (!clash.empty()) return fail(clash);

  Plot_Session session;
  std::wstring error;
  if (!session.load(plugin, error)) return fail(error);
  KT_Plotter_Definition& definition = session.definition();
  Page_Request page = request.page;
  std::wstring source = request.source;
  std::vector<Custom_Setting> custom;
  if (!request.config.empty()) {
    std::optional<Plotter_Settings> settings = configured_settings(definition, request.config, false, error);
    if (!settings) return fail(error);
    choose_page(*settings, request.page, request.source);
    page = page_request_of(*settings);
    source = settings->source;
    custom = std::move(settings->custom);
  }
  if (!session.select(page, source.empty() ? nullptr : source.c_str(), request.color_system, error) ||
      !apply_custom_settings(definition, custom, error)) {
    return fail(error);
  }
  const KT_Smart_Pointer<KT_Plotter_Configuration> configuration = definition.get_plotter_configuration();
  configuration->get_media_configuration()->set_copies(request.copies);
  set_paper_background(definition);
  for (const auto& [key, value] : request.settings) {
    if (!apply_setting(definition, key, value, error)) return fail(error);
  }
  // The plot's shoebox: its output path and the abort monitor that every copy of it shares.
  KT_Trelcad_Shoebox application;
  application.set_output_path((wide_text(folder.string()) + L"/").c_str());
  KT_Shoebox shoebox;
  shoebox.set_application_shoebox(&application);
  definition.set_shoebox(&shoebox);

  if (!session.create_device(plugin, error)) return fail(error);
  session.configure();
  KT_Plotter_Device_Data& device = session.device();
  KT_Abort_Monitor& monitor = *application.get_abort_monitor();
  // The preview reduces the first page's rows as they come, by what fits the device's page.
  std::optional<Page_Preview> preview;
  if (!request.preview.empty()) preview.emplace(device.current_options().window_size().y);

  const size_t pages = drawing->page_count();
  bool cancelled = false;
  {
    Progress_Report progress;
    Printer_Stream_Sink sink(output, preview ? &*preview : nullptr, monitor, progress);
    Drawing_Renderer renderer(*drawing);
    for (size_t page = 1; page <= pages && !cancelled; ++page) {
      device.begin_picture(nullptr);
      renderer.draw_page(device);
      // The page job asks the monitor once before it starts and once before every row.
      if (page == 1 && request.cancel_at_row >= 0) monitor.cancel_at_query(request.cancel_at_row + 2);
      progress.start_page(page, pages);
      device.end_picture();
      cancelled = monitor.is_cancelled();
      monitor.cancel_at_query(0);  // a row past the first page's end cancels nothing
    }
  }
  if (!output.finish(output_error)) return fail(output_error);
  if (cancelled) {
    std::fwprintf(stderr, L"plothost: the plot was cancelled%ls\n",
                  request.cancel_at_row >= 0 ? (L" at row " + std::to_wstring(request.cancel_at_row)).c_str() : L"");
  }
  // Every write of both is done before either replaces what was there; the stream goes last.
  if (preview && (!preview->write(preview_file.stream(), request.preview, request.output, output_error) ||
                  !preview_file.finish(output_error))) {
    return fail(output_error);
  }
  if (!commit_together({&preview_file, &output}, output_error)) return fail(output_error);
  return 0;
}

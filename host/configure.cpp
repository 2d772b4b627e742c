// plothost configure: configuration file in, custom configuration dialog, configuration file out.
#include "host/configure.h"

#include <cstdio>
#include <optional>
#include <vector>

#include <windows.h>

#include "host/action_script.h"
#include "host/messages.h"
#include "host/plot_session.h"
#include "host/plotter_settings_file.h"
#include "host/same_file.h"

namespace {


// The host's own window, which owns the printer's dialog while it runs; gone with the object.
class Host_Window {
 public:
  Host_Window()
      : m_window(CreateWindowExW(0, WC_DIALOGW, L"plothost", WS_CAPTION | WS_SYSMENU, 0, 0, 640, 480, nullptr, nullptr,
                                 nullptr, nullptr)) {}
  ~Host_Window() {
    if (m_window != nullptr) DestroyWindow(m_window);
  }
  Host_Window(const Host_Window&) = delete;
  Host_Window& operator=(const Host_Window&) = delete;
  HWND get() const { return m_window; }

 private:
  HWND m_window;
};

// The user's actions: the script's, or OK at once.
std::optional<std::vector<Action_Section>> user_actions(const std::filesystem::path& script, std::string& error) {
  // With a script path the file's sections are used; without one the one-line script "ok" goes
  // through the same parser, so the dialog's run is checked the same way, as dialog 101 closed by
  // its OK.
  if (!script.empty()) return read_action_script(script, error);
  return parse_action_script("ok\n", error);
}

}  // namespace

// Page options are tried first, and only what read_page_argument leaves as other is looked at
// here. Each option takes the next word as its value, and index is moved one step onto it, so the
// caller's own increment passes over it.
Page_Argument read_configure_argument(int argc, char** argv, int& index, Configure_Request& request,
                                      std::wstring& error) {
  const Page_Argument page = read_page_argument(argc, argv, index, request.page, error);
  if (page != Page_Argument::other) return page;
  const std::string arg = argv[index];
  // An option that is the last word, with no value after it, is left as other for the caller to
  // report.
  if (index + 1 >= argc) return Page_Argument::other;
  const char* value = argv[index + 1];
  if (arg == "--config") {
    request.config = value;
  } else if (arg == "--actions") {
    request.actions = value;
  } else if (arg == "--source") {
    if (!read_source_argument(value, request.source, error)) return Page_Argument::bad;
  } else {
    return Page_Argument::other;
  }
  ++index;
  return Page_Argument::taken;
}

int configure_printer(const PluginModule& plugin, const Configure_Request& request) {
  // The configuration file is read and written over; the action script only read.
  if (!request.actions.empty()) {
    // This check runs only when a script is given. It is refused when the script names the same
    // file as the configuration, which would be overwritten on OK.
    const std::string clash =
        output_clash({{"the configuration", request.config, target_of(request.config)}},
                     {{"the action script", request.actions}});
    if (!clash.empty()) return fail(clash);
  }
  std::string script_error;
  const std::optional<std::vector<Action_Section>> actions = user_actions(request.actions, script_error);
  if (!actions) return fail(script_error);

  Plot_Session session;
  std::wstring error;
  if (!session.load(plugin, error)) return fail(error);
  KT_Plotter_Definition& definition = session.definition();
  std::optional<Plotter_Settings> settings = configured_settings(definition, request.config, true, error);
  if (!settings) return fail(error);
  choose_page(*settings, request.page, request.source);
  if (!session.select(page_request_of(*settings), settings->source.empty() ? nullptr : settings->source.c_str(), -1,
                      error) ||
      !apply_custom_settings(definition, settings->custom, error)) {
    return fail(error);
  }

  // The sections are queued before the dialog starts so they are played as each dialog opens. The
  // returned string is filled only during CustomConfigure, which is why it is read after the
  // dialog ends.
  const std::shared_ptr<const std::string> unplayable = queue_action_sections(*actions);
  bool confirmed = false;
  {
    const Host_Window host;
    confirmed = definition.CustomConfigure(host.get());
  }
  const std::wstring config_name = wide_text(request.config.string());
  const std::wstring not_written = L"; " + config_name + L" was not written";
  // This is checked before confirmed. An action that could not be done closed the dialogs as with
  // Escape, so a false confirmed would then not be the user's Cancel.
  if (!unplayable->empty()) {
    return fail(wide_text(request.actions.empty() ? *unplayable : request.actions.string() + ", " + *unplayable) +
                not_written);
  }
  // The modal runs recorded while the dialog ran are compared with the sections, which catches
  // dialogs that never opened or actions left unplayed.
  const std::string played = check_action_runs(*actions, mfc_stub::modal_runs());
  if (!played.empty()) return fail(wide_text(played) + not_written);
  // A Cancel is still a success. It answers 0, and the file keeps whatever it held before.
  if (!confirmed) {
    std::fwprintf(stdout, L"The configuration did not change: %ls was not written.\n",
                  printable(config_name).c_str());
    return 0;
  }
  // After OK the settings are read back from the definition, which is what the dialog changed, and
  // not from the settings loaded earlier.
  const std::optional<Plotter_Settings> chosen = settings_of(definition, error);
  if (!chosen) return fail(error);
  std::string write_error;
  if (!write_plotter_settings_file(request.config, *chosen, write_error)) return fail(write_error);
  std::fwprintf(stdout, L"The configuration changed: it was saved to %ls.\n", printable(config_name).c_str());
  return 0;
}

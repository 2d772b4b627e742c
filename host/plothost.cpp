// plothost: plays the CAD host. Loads the staged plug-in the way the host's plot subsystem does,
// builds the printer's definition through the plug-in's class factory, loads its capabilities and
// shows what a host shows of the printer, plots drawings and runs the printer's configuration dialog.
//
//   plothost [describe] [--plugin PATH]
//   plothost page --media NAME [--dpi 360|720] [--entry N] [--plugin PATH]
//   plothost plot DRAWING -o OUTPUT (--media NAME | --config FILE) [--source P0-P3] [--dpi 360|720]
//                 [--entry N | --colour-system palette|rgb|bitonal] [--set KEY=VALUE]...
//                 [--copies N] [--cancel-at-row N] [--preview FILE.png] [--plugin PATH]
//   plothost configure --config FILE [--actions FILE] [--media NAME] [--source P0-P3] [--dpi 360|720]
//                      [--entry N] [--plugin PATH]
//   plothost --help
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <functional>
#include <new>
#include <string>

#include <morvaconf/kt_caps_loader.h>
#include <morvaconf/kt_error_handler.h>
#include <morvaconf/kt_exception.h>
#include <morvaconf/kt_plotter_definition.h>
#include <windows.h>

#include "host/configure.h"
#include "host/describe.h"
#include "host/messages.h"
#include "host/page.h"
#include "host/plot.h"
#include "host/plugin_module.h"

namespace {

std::wstring staged_plugin_path() {
  wchar_t path[MAX_PATH];
  DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return L"";
  std::wstring program(path, length);
  return program.substr(0, program.find_last_of(L"\\/") + 1) + L"plotters/" + LX9R_PLUGIN_FILE;
}

// "INTERNAL ERROR - Memory allocation (origin, item)" and the trace, from the record's own texts;
// "message N" when the record's module holds no text for its message.
void report_failure(const KT_Exception& failure) {
  wchar_t message[4096];
  if (LoadStringW(failure.get_module(), static_cast<UINT>(failure.get_message_id()), message, 4096) <= 0) {
    std::swprintf(message, 4096, L"message %d", failure.get_message_id());
  }
  std::fwprintf(stderr, L"plothost: %ls (%ls, %ls)\n", printable(message).c_str(),
                printable(failure.get_origin() ? failure.get_origin() : L"").c_str(), printable(failure.get_item()).c_str());
  for (int i = 0; i < failure.get_trace_count(); ++i) {
    std::fwprintf(stderr, L"  passed on by %ls\n", printable(failure.get_trace(i)).c_str());
  }
}

// Records arrive as values (the plug-in's own) or as pointers (passed on from the host's model
// library, whose catcher deletes them). Answers the exit status; the texts are reported while the
// plug-in that owns them is still loaded.
int report_thrown_record(const std::function<int()>& action) {
  try {
    return action();
  } catch (const KT_Exception& failure) {
    report_failure(failure);
  } catch (KT_Exception* failure) {
    if (failure == nullptr) {
      std::fwprintf(stderr, L"plothost: the plug-in threw an empty failure record\n");
    } else {
      report_failure(*failure);
      delete failure;
    }
  }
  return 1;
}

int describe(const PluginModule& plugin) {
  std::wstring resources = plugin.resource_library();
  std::fwprintf(stdout, L"Plug-in: %ls\n", printable(plugin.path()).c_str());
  std::fwprintf(stdout, L"Resource library: %ls\n", resources.empty() ? L"(unknown)" : printable(resources).c_str());

  KT_Smart_Pointer<KT_Plotter_Class_Factory> factory = plugin.create_class_factory();
  if (factory == nullptr) {
    std::fwprintf(stderr, L"plothost: the plug-in exports no class factory\n");
    return 1;
  }
  return report_thrown_record([&] {
    KT_Smart_Pointer<KT_Error_Handler> errors(new KT_Std_Error_Handler);
    KT_Smart_Pointer<KT_Plotter_Definition> definition = factory->KD_Create_Plotter_Definition(errors);
    KT_Caps_Loader* loader = factory->KD_Create_Caps_Loader(errors);
    if (definition == nullptr || loader == nullptr) {
      delete loader;
      std::fwprintf(stderr, L"plothost: the plug-in made no definition or capabilities loader\n");
      return 1;
    }
    bool loaded = loader->Load(definition, KT_Caps_Loader::LOAD_REPLACE);
    delete loader;
    if (!loaded) {
      std::fwprintf(stderr, L"plothost: the printer's capabilities did not load\n");
      return 1;
    }
    definition->set_plotter_configuration(factory->KD_Create_Plotter_Configuration(L"", L"", L""));
    describe_printer(*definition, stdout);
    return 0;
  });
}

// The usage text: on standard output when asked for, on standard error after a wrong command.
void print_usage(std::FILE* out) {
  std::fwprintf(out,
                L"usage: plothost [describe] [--plugin PATH]\n"
                L"       plothost page --media NAME [--dpi 360|720] [--entry N] [--plugin PATH]\n"
                L"       plothost plot DRAWING -o OUTPUT (--media NAME | --config FILE) [--source P0-P3] [--dpi 360|720]\n"
                L"                [--entry N | --colour-system palette|rgb|bitonal] [--set KEY=VALUE]...\n"
                L"                [--copies N] [--cancel-at-row N] [--preview FILE.png] [--plugin PATH]\n"
                L"       plothost configure --config FILE [--actions FILE] [--media NAME] [--source P0-P3]\n"
                L"                [--dpi 360|720] [--entry N] [--plugin PATH]\n"
                L"       plothost --help\n"
                L"Loads the plug-in (by default the staged one) as the host does and describes its printer,\n"
                L"shows a page's geometry, plots a drawing or runs the printer's configuration dialog on a\n"
                L"configuration file (host/README.md describes drawings, configurations and action scripts).\n");
}

int run(int argc, char** argv) {
  std::wstring pluginPath = staged_plugin_path();
  const bool page = argc > 1 && std::string(argv[1]) == "page";
  const bool plot = argc > 1 && std::string(argv[1]) == "plot";
  const bool configure = argc > 1 && std::string(argv[1]) == "configure";
  Page_Request request;
  Plot_Request plot_request;
  Configure_Request configure_request;
  for (int i = page || plot || configure ? 2 : 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help") {
      print_usage(stdout);
      return 0;
    }
    std::wstring error;
    const Page_Argument page_argument = page        ? read_page_argument(argc, argv, i, request, error)
                                        : plot      ? read_plot_argument(argc, argv, i, plot_request, error)
                                        : configure ? read_configure_argument(argc, argv, i, configure_request, error)
                                                    : Page_Argument::other;
    if (page_argument == Page_Argument::bad) {
      fail(error);
      return 2;
    }
    if (page_argument == Page_Argument::taken) continue;
    if (arg == "--plugin" && i + 1 < argc) {
      pluginPath = wide_text(argv[++i]);
    } else if (arg != "describe" || page || plot || configure) {
      print_usage(stderr);
      return 2;
    }
  }
  if (page && request.media.empty()) {
    std::fwprintf(stderr, L"plothost: page needs --media NAME\n");
    return 2;
  }
  if (plot && (plot_request.drawing.empty() || plot_request.output.empty() ||
               (plot_request.page.media.empty() && plot_request.config.empty()))) {
    std::fwprintf(stderr, L"plothost: plot needs a DRAWING, -o OUTPUT and --media NAME or --config FILE\n");
    return 2;
  }
  if (configure && configure_request.config.empty()) {
    std::fwprintf(stderr, L"plothost: configure needs --config FILE\n");
    return 2;
  }

  PluginModule plugin(pluginPath);
  if (!plugin.loaded()) {
    return fail(L"the plug-in " + pluginPath + L" did not load (error " + std::to_wstring(GetLastError()) + L")");
  }
  if (page) return report_thrown_record([&] { return print_page(plugin, request, stdout); });
  if (plot) return report_thrown_record([&] { return plot_drawing(plugin, plot_request); });
  if (configure) return report_thrown_record([&] { return configure_printer(plugin, configure_request); });
  return describe(plugin);
}

}  // namespace

int main(int argc, char** argv) {
  // Standard error is written wide, the plug-in's message boxes included: a stream that took one
  // narrow line first would drop every wide line after it.
  std::fwide(stderr, 1);
  // Memory that runs out anywhere (an image, a page, the printer's stream) ends the run with a
  // message and the failure status rather than an abort; so does any other failure that reaches
  // here (a working folder that went, a name the system cannot convert).
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    return fail(L"out of memory");
  } catch (const std::exception& failure) {
    return fail(std::string(failure.what()));
  } catch (...) {
    return fail(L"an unexpected failure stopped the run");
  }
}

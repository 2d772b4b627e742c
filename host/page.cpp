// plothost page: the device's page geometry for a media size and a resolution.
#include "host/page.h"

#include <morvaconf/kt_caps_loader.h>
#include <morvaconf/kt_error_handler.h>
#include <morvaconf/kt_plotter_definition.h>
#include <morvaconf/kt_plotter_device_data.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "driver/raster.h"
#include "host/page_setup.h"

namespace {

// A command-line text as the wide text the host's calls take.
std::wstring wide(const char* text) { return std::filesystem::path(text).wstring(); }

const wchar_t* color_system_name(int32_t system) {
  switch (system) {
    case 0: return L"palette";
    case 1: return L"rgb";
    case 2: return L"bitonal";
    default: return L"unknown";
  }
}

// The host deletes what the plug-in made through its virtual destructor.
struct Device_Deleter {
  void operator()(KT_Plotter_Device_Data* device) const { delete device; }
};

int fail(const std::wstring& message) {
  std::fwprintf(stderr, L"plothost: %ls\n", message.c_str());
  return 1;
}

}  // namespace

Page_Argument read_page_argument(int argc, char** argv, int& index, Page_Request& request, std::wstring& error) {
  const std::string arg = argv[index];
  if (index + 1 >= argc || (arg != "--media" && arg != "--dpi" && arg != "--entry")) return Page_Argument::other;
  const char* value = argv[++index];
  if (arg == "--media") {
    request.media = wide(value);
  } else if (arg == "--dpi") {
    const std::string dpi = value;
    if (dpi != "360" && dpi != "720") {
      error = L"the resolution must be 360 or 720 dpi, not " + wide(value);
      return Page_Argument::bad;
    }
    request.dpi = dpi == "360" ? 360.0f : 720.0f;
  } else {
    char* end = nullptr;
    errno = 0;
    const long entry = std::strtol(value, &end, 10);
    if (*value == '\0' || *end != '\0' || errno != 0 || entry < 0 || entry > std::numeric_limits<int>::max()) {
      error = L"the entry must be a whole number from 0 up, not " + wide(value);
      return Page_Argument::bad;
    }
    request.entry = static_cast<int>(entry);
  }
  return Page_Argument::taken;
}

int print_page(const PluginModule& plugin, const Page_Request& request, std::FILE* out) {
  const KT_Smart_Pointer<KT_Plotter_Class_Factory> factory = plugin.create_class_factory();
  if (factory == nullptr) return fail(L"the plug-in exports no class factory");
  const KT_Smart_Pointer<KT_Error_Handler> errors(new KT_Std_Error_Handler);
  const KT_Smart_Pointer<KT_Plotter_Definition> definition = factory->KD_Create_Plotter_Definition(errors);
  const std::unique_ptr<KT_Caps_Loader> loader(factory->KD_Create_Caps_Loader(errors));
  if (definition == nullptr || loader == nullptr) return fail(L"the plug-in made no definition or capabilities loader");
  if (!loader->Load(definition, KT_Caps_Loader::LOAD_REPLACE)) return fail(L"the printer's capabilities did not load");

  const PageSetupResult media = select_media(*definition, request.media.c_str());
  if (media != PageSetupResult::done) return fail(std::wstring(page_setup_result_text(media)) + L": " + request.media);
  const PageSetupResult resolution = select_resolution(*definition, request.entry, request.dpi);
  if (resolution != PageSetupResult::done) {
    return fail(std::wstring(page_setup_result_text(resolution)) + L": entry " + std::to_wstring(request.entry) + L" at " +
                std::to_wstring(static_cast<int>(request.dpi)) + L" dpi");
  }

  const std::unique_ptr<KT_Plotter_Device_Data, Device_Deleter> device(plugin.create_device());
  if (device == nullptr) return fail(L"the plug-in made no device");
  // The dot hook a new device binds: the one for resolutions up to 400 dpi.
  const KT_Action_Hook plain_dot_hook = device->get_action(KT_ACTION_DCI_DOT).hook;
  device->set_error_handler(errors);
  device->set_plotter_definition(definition.get());
  device->establish_configuration();

  // The host program knows the device's class: it reads the geometry the device worked out.
  const auto& raster = static_cast<const RASTER_Driver&>(*device);
  const Printable_Bounds& bounds = raster.printable_bounds();
  std::fwprintf(out, L"Media: %ls\n", request.media.c_str());
  std::fwprintf(out, L"Resolution: %d dpi (entry %d)\n", raster.dpi(), request.entry);
  std::fwprintf(out, L"Printable bounds: x %.7g to %.7g, y %.7g to %.7g dots\n", bounds.x_min, bounds.x_max,
                bounds.y_min, bounds.y_max);
  std::fwprintf(out, L"Page: %lld x %lld\n", static_cast<long long>(raster.page_width()),
                static_cast<long long>(raster.page_height()));
  std::fwprintf(out, L"band width %lld\n", static_cast<long long>(raster.band_width()));
  std::fwprintf(out, L"Colour system: %d (%ls)\n", raster.color_system(), color_system_name(raster.color_system()));
  std::fwprintf(out, L"Dot hook: %ls\n",
                device->get_action(KT_ACTION_DCI_DOT).hook == plain_dot_hook ? L"up to 400 dpi" : L"above 400 dpi");
  return 0;
}

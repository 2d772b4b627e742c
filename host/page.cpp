// plothost page: the device's page geometry for a media size and a resolution.
#include "host/page.h"

#include <morvaconf/kt_plotter_device_data.h>

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>

#include "driver/raster.h"
#include "host/messages.h"
#include "host/plot_session.h"

namespace {


// Any number other than 0, 1 or 2 prints as unknown, so a device reporting another colour system
// still gets its line.
const wchar_t* color_system_name(int32_t system) {
  switch (system) {
    case 0: return L"palette";
    case 1: return L"rgb";
    case 2: return L"bitonal";
    default: return L"unknown";
  }
}


}  // namespace

Page_Argument read_page_argument(int argc, char** argv, int& index, Page_Request& request, std::wstring& error) {
  const std::string arg = argv[index];
  // Answers other, with `index` unmoved, both for a word that is none of the three and for one of
  // them given last with nothing after it: "--dpi" as the final word is left to the caller.
  if (index + 1 >= argc || (arg != "--media" && arg != "--dpi" && arg != "--entry")) return Page_Argument::other;
  // From here `index` stands on the value, whether the answer is taken or bad, so the caller steps
  // past both words.
  const char* value = argv[++index];
  if (arg == "--media") {
    request.media = wide_text(value);
  } else if (arg == "--dpi") {
    const std::string dpi = value;
    // The text is compared whole, so "0720" or "720.0" is bad.
    if (dpi != "360" && dpi != "720") {
      error = L"the resolution must be 360 or 720 dpi, not " + wide_text(value);
      return Page_Argument::bad;
    }
    request.dpi = dpi == "360" ? 360.0f : 720.0f;
    request.dpi_given = true;
  } else {
    char* end = nullptr;
    errno = 0;
    const long entry = std::strtol(value, &end, 10);
    // Empty text, text left after the digits, overflow and a value past int are all bad: "12x"
    // stops at x, and "-1" is below 0. strtol skips leading white space and takes a plus sign, so
    // " +5" reads as 5.
    if (*value == '\0' || *end != '\0' || errno != 0 || entry < 0 || entry > std::numeric_limits<int>::max()) {
      error = L"the entry must be a whole number from 0 up, not " + wide_text(value);
      return Page_Argument::bad;
    }
    request.entry = static_cast<int>(entry);
    request.entry_given = true;
  }
  return Page_Argument::taken;
}

bool read_source_argument(const char* value, std::wstring& source, std::wstring& error) {
  const std::wstring name = wide_text(value);
  // Exactly two characters, a capital P and then a digit from 0 to 3: "p1", "P4" and "P10" are
  // refused.
  if (name.size() != 2 || name[0] != L'P' || name[1] < L'0' || name[1] > L'3') {
    error = L"the source must be P0, P1, P2 or P3, not " + name;
    return false;
  }
  source = name;
  return true;
}

int print_page(const PluginModule& plugin, const Page_Request& request, std::FILE* out) {
  Plot_Session session;
  std::wstring error;
  // The device is created only once prepare succeeds; either failure answers what fail makes of
  // its message.
  if (!session.prepare(plugin, request, nullptr, -1, error) || !session.create_device(plugin, error)) return fail(error);
  KT_Plotter_Device_Data* const device = &session.device();
  // The dot hook a new device binds: the one for resolutions up to 400 dpi.
  const KT_Action_Hook plain_dot_hook = device->get_action(KT_ACTION_DCI_DOT).hook;
  session.configure();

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

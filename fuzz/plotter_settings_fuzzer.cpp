// Fuzzes the reader of plothost's plotter-configuration text against a configuration's settings;
// a text it takes must be written and read back to the same settings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/plotter_settings_text.h"

namespace {

Plotter_Settings defaults() {
  Plotter_Settings settings;
  settings.media = L"A4_Roll_Paper_Portrait";
  settings.source = L"P0";
  settings.custom = {{L"RASTER_ChangeColor", true, 0}, {L"GammaMode_720", false, 0}, {L"PaperThick_720", false, 1}};
  return settings;
}

bool same(const Plotter_Settings& a, const Plotter_Settings& b) {
  if (a.media != b.media || a.source != b.source || a.entry != b.entry || a.dpi != b.dpi ||
      a.custom.size() != b.custom.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.custom.size(); ++i) {
    if (a.custom[i].key != b.custom[i].key || a.custom[i].value != b.custom[i].value) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const Plotter_Settings start = defaults();
  std::string error;
  const std::optional<Plotter_Settings> read =
      parse_plotter_settings(std::string_view(reinterpret_cast<const char*>(data), size), start, error);
  if (!read) return 0;
  const std::optional<std::string> text = format_plotter_settings(*read, error);
  if (!text) return 0;  // a media name the text may hold but a file never gets written with
  const std::optional<Plotter_Settings> again = parse_plotter_settings(*text, start, error);
  if (!again || !same(*read, *again)) std::abort();
  return 0;
}

// The printer's configuration as plothost keeps it between runs: the media size and its source,
// the resolution/colour/memory entry and its resolution, and every custom-data value of the
// definition's configuration; taken from a definition and given back to one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <morvaconf/kt_custom_data.h>
#include <morvaconf/kt_plotter_definition.h>

#include "host/page.h"

struct Custom_Setting {
  std::wstring key;      // the configuration item's name
  bool boolean = false;  // a yes/no value (0 or 1); else a signed 32-bit number
  int32_t value = 0;
};

struct Plotter_Settings {
  std::wstring media;                  // the media size's name
  std::wstring source;                 // its source, "P0" to "P3"; empty: the first source that has the media
  int32_t entry = 0;                   // the resolution/colour/memory entry
  int32_t dpi = 720;                   // 360 or 720
  std::vector<Custom_Setting> custom;  // in the configuration's order, names unique
};

// What the definition's configuration holds now. None, with `error` set, when it lacks a media,
// resolution/colour/memory or custom configuration, its resolution is neither 360 nor 720 dpi, or
// a custom item holds no value or one that is neither a number nor a yes/no value.
std::optional<Plotter_Settings> settings_of(const KT_Plotter_Definition& definition, std::wstring& error);

// The value of the custom-data item `key` of the definition's configuration (changes through it
// reach the configuration); empty when there is no such item or it holds no value.
KT_Smart_Pointer<KT_Custom_Data> custom_setting_data(const KT_Plotter_Definition& definition, const wchar_t* key);

// Sets each custom-data item named in `custom` to its value. False, with `error` set, at the first
// that the configuration lacks or whose value is of the other kind; the settings before it are set.
bool apply_custom_settings(const KT_Plotter_Definition& definition, const std::vector<Custom_Setting>& custom,
                           std::wstring& error);

// Puts the page choices of a command line over `settings`: a media that is not empty with `source`
// (empty: the first source that has the media), else `source` when not empty; the resolution and
// entry when given.
void choose_page(Plotter_Settings& settings, const Page_Request& page, const std::wstring& source);

// The page request of the settings' media, entry and resolution.
Page_Request page_request_of(const Plotter_Settings& settings);

// The host's page setup over the configuration classes: media size, entry and resolution.
#include "host/page_setup.h"

#include <cwchar>

namespace {

// An exact, case-sensitive comparison of wide strings.
bool same_text(const wchar_t* a, const wchar_t* b) { return std::wcscmp(a, b) == 0; }

// The part that `get` answers of `owner`; empty when there is no owner.
template <class Owner, class Part>
KT_Smart_Pointer<Part> part_of(const KT_Smart_Pointer<Owner>& owner, KT_Smart_Pointer<Part> (Owner::*get)() const) {
  // The getter is called through its member pointer only on an owner that exists, so callers test
  // one pointer for both a missing owner and a missing part.
  return owner == nullptr ? KT_Smart_Pointer<Part>() : (owner.get()->*get)();
}

// The first size named `name` (from `source` unless null); empty when none is.
KT_Smart_Pointer<KT_Media_Size> find_media_size(const KT_Media_Capabilities& media, const wchar_t* name,
                                                const wchar_t* source) {
  // Sizes are searched in order and the first match wins; with no source, it is the first size of
  // that name, whatever its source.
  for (int index = 0; index < media.get_media_size_count(); ++index) {
    KT_Smart_Pointer<KT_Media_Size> size = media.get_media_size(index);
    if (same_text(size->get_name(), name) && (source == nullptr || same_text(size->get_source(), source))) {
      return size;
    }
  }
  return KT_Smart_Pointer<KT_Media_Size>();
}

// Index of the first resolution of `entry` whose x is `dots_per_inch`; -1 when none is.
int find_resolution(const KT_ResColorMem& entry, float dots_per_inch) {
  KT_Resolution resolution;
  // get_resolution answers false past the last resolution, which ends the scan; x is compared
  // exactly with the float asked for.
  for (int index = 0; entry.get_resolution(index, &resolution); ++index) {
    if (resolution.x == dots_per_inch) return index;
  }
  return -1;
}

}  // namespace

const wchar_t* page_setup_result_text(PageSetupResult result) noexcept {
  switch (result) {
    case PageSetupResult::done: return L"done";
    case PageSetupResult::no_capabilities: return L"the printer has no capabilities to choose from";
    case PageSetupResult::no_configuration: return L"the printer has no configuration to set";
    case PageSetupResult::unknown_media: return L"unknown media size";
    case PageSetupResult::no_such_entry: return L"no such resolution/colour/memory entry";
    case PageSetupResult::no_such_resolution: return L"the entry offers no such resolution";
  }
  // Reached for a value outside the enumerators, which the switch does not cover.
  return L"unknown result";
}

// Both selections change a copy of the configuration's part and hand it back in one setter call,
// so that a failure part-way leaves the configuration as it was.
PageSetupResult select_media(KT_Plotter_Definition& definition, const wchar_t* name, const wchar_t* source) {
  KT_Smart_Pointer<KT_Plotter_Capabilities> capabilities = definition.get_plotter_capabilities();
  KT_Smart_Pointer<KT_Media_Capabilities> media =
      part_of(capabilities, &KT_Plotter_Capabilities::get_media_capabilities);
  // Capabilities are checked before the configuration, and the name after both, so a printer
  // lacking both answers no_capabilities, even for a null name.
  if (media == nullptr) return PageSetupResult::no_capabilities;
  KT_Smart_Pointer<KT_Plotter_Configuration> configuration = definition.get_plotter_configuration();
  KT_Smart_Pointer<KT_Media_Configuration> current =
      part_of(configuration, &KT_Plotter_Configuration::get_media_configuration);
  if (current == nullptr) return PageSetupResult::no_configuration;
  if (name == nullptr) return PageSetupResult::unknown_media;
  KT_Smart_Pointer<KT_Media_Size> size = find_media_size(*media, name, source);
  if (size == nullptr) return PageSetupResult::unknown_media;

  // The copy keeps whatever else the media configuration holds; only the name, source and
  // printable area change.
  KT_Media_Configuration chosen(*current);
  chosen.set_media_size_name(size->get_name());
  // The source comes from the size found, so when no source is asked for, the configuration takes
  // that size's own.
  chosen.set_source_name(size->get_source());
  chosen.set_printable_area(size->get_printable_area());
  configuration->set_media_configuration(&chosen);
  return PageSetupResult::done;
}

PageSetupResult select_resolution(KT_Plotter_Definition& definition, int entry, float dots_per_inch) {
  KT_Smart_Pointer<KT_Plotter_Capabilities> capabilities = definition.get_plotter_capabilities();
  KT_Smart_Pointer<KT_ResColorMem_Capabilities> entries =
      part_of(capabilities, &KT_Plotter_Capabilities::get_res_color_mem_capabilities);
  if (entries == nullptr) return PageSetupResult::no_capabilities;
  KT_Smart_Pointer<KT_Plotter_Configuration> configuration = definition.get_plotter_configuration();
  KT_Smart_Pointer<KT_ResColorMem_Configuration> current =
      part_of(configuration, &KT_Plotter_Configuration::get_res_color_mem_configuration);
  if (current == nullptr) return PageSetupResult::no_configuration;
  KT_Smart_Pointer<KT_ResColorMem> chosen_entry = entries->get_entry(entry);
  // An entry number the capabilities do not hold answers no_such_entry before any resolution is
  // looked for.
  if (chosen_entry == nullptr) return PageSetupResult::no_such_entry;
  const int resolution_index = find_resolution(*chosen_entry, dots_per_inch);
  if (resolution_index < 0) return PageSetupResult::no_such_resolution;

  KT_Resolution resolution;
  // find_resolution answers only an index, so the resolution is read again at it.
  chosen_entry->get_resolution(resolution_index, &resolution);
  KT_ResColorMem_Settings settings;
  // The settings are made afresh from the chosen entry, with its colour depth and the resolution
  // found, and nothing from the current settings.
  settings.set_color_depth(chosen_entry->get_color_depth());
  settings.set_resolution(resolution);
  KT_ResColorMem_Configuration chosen(*current);
  // The entry number, the resolution's index in it and the settings are all set on one copy,
  // handed back together in one call.
  chosen.set_current_index(entry);
  chosen.set_resolution_index(resolution_index);
  chosen.set_current_settings(&settings);
  configuration->set_res_color_mem_configuration(&chosen);
  return PageSetupResult::done;
}

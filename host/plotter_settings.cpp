// The printer's configuration taken from a definition and its custom data given back.
#include "host/plotter_settings.h"

#include <morvaconf/kt_custom_config.h>
#include <morvaconf/kt_plotter_configuration.h>

namespace {

// Empty when the definition has no plotter configuration, so callers test one pointer whether the
// configuration or its custom part is absent.
KT_Smart_Pointer<KT_Custom_Configurations> custom_items(const KT_Plotter_Definition& definition) {
  const KT_Smart_Pointer<KT_Plotter_Configuration> configuration = definition.get_plotter_configuration();
  return configuration != nullptr ? configuration->get_custom_configuration()
                                  : KT_Smart_Pointer<KT_Custom_Configurations>();
}

}  // namespace

// Each configuration part is fetched through a chain that yields an empty pointer once a level is
// missing. The checks at the next test cover every such level at once. Then the values are copied,
// the chosen entry and resolution are checked, and the custom items are walked in index order.
std::optional<Plotter_Settings> settings_of(const KT_Plotter_Definition& definition, std::wstring& error) {
  const KT_Smart_Pointer<KT_Plotter_Configuration> configuration = definition.get_plotter_configuration();
  const KT_Smart_Pointer<KT_Media_Configuration> media =
      configuration != nullptr ? configuration->get_media_configuration() : KT_Smart_Pointer<KT_Media_Configuration>();
  const KT_Smart_Pointer<KT_ResColorMem_Configuration> entry = configuration != nullptr
                                                                   ? configuration->get_res_color_mem_configuration()
                                                                   : KT_Smart_Pointer<KT_ResColorMem_Configuration>();
  const KT_Smart_Pointer<KT_ResColorMem_Settings> current =
      entry != nullptr ? entry->get_current_settings() : KT_Smart_Pointer<KT_ResColorMem_Settings>();
  const KT_Smart_Pointer<KT_Custom_Configurations> custom = custom_items(definition);
  // This test also covers a definition with no configuration at all, because every pointer derived
  // from it is empty then.
  if (media == nullptr || current == nullptr || custom == nullptr) {
    error = L"the printer's configuration lacks its media, resolution or custom settings";
    return std::nullopt;
  }
  Plotter_Settings settings;
  settings.media = media->get_media_size_name();
  settings.source = media->get_source_name();
  // `current` can only be non-null when `entry` is, so `entry` is not null here.
  settings.entry = entry->get_current_index();
  // A negative current index is how the configuration says that no entry is chosen.
  if (settings.entry < 0) {
    error = L"the printer's configuration has no resolution/colour/memory entry chosen";
    return std::nullopt;
  }
  // Only the horizontal resolution is checked, and it must equal exactly 360 or 720. A value of
  // 600 fails with "600.000000 dpi", since std::to_wstring prints six decimals.
  const float dpi = current->get_resolution().x;
  if (dpi != 360.0f && dpi != 720.0f) {
    error = L"the printer's configuration has a resolution of " + std::to_wstring(dpi) + L" dpi, not 360 or 720";
    return std::nullopt;
  }
  settings.dpi = static_cast<int32_t>(dpi);
  for (int index = 0; index < custom->get_count(); ++index) {
    const KT_Smart_Pointer<KT_Custom_Config_Item> item = custom->get(index);
    // A null data pointer makes both dynamic_casts yield null, so an item without a value ends in
    // the error branch below.
    const KT_Smart_Pointer<KT_Custom_Data> data = item->get_data();
    Custom_Setting setting{item->get_name(), false, 0};
    // `boolean` records the kind the definition holds. The text file uses it to accept only 0 or
    // 1, and apply_custom_settings uses it to demand the same kind back.
    if (const auto* number = dynamic_cast<const KT_Long_Custom_Data*>(data.get())) {
      setting.value = number->get_value();
    } else if (const auto* flag = dynamic_cast<const KT_Boolean_Custom_Data*>(data.get())) {
      setting.boolean = true;
      setting.value = flag->get_value() ? 1 : 0;
    } else {
      error = L"the custom setting " + setting.key + L" holds a value plothost cannot keep";
      return std::nullopt;
    }
    settings.custom.push_back(std::move(setting));
  }
  return settings;
}

// Empty at whichever level is missing: no configuration, no custom part, no item of that name, or
// no data.
KT_Smart_Pointer<KT_Custom_Data> custom_setting_data(const KT_Plotter_Definition& definition, const wchar_t* key) {
  const KT_Smart_Pointer<KT_Custom_Configurations> custom = custom_items(definition);
  const KT_Smart_Pointer<KT_Custom_Config_Item> item =
      custom != nullptr ? custom->lookup(key) : KT_Smart_Pointer<KT_Custom_Config_Item>();
  return item != nullptr ? item->get_data() : KT_Smart_Pointer<KT_Custom_Data>();
}

bool apply_custom_settings(const KT_Plotter_Definition& definition, const std::vector<Custom_Setting>& custom,
                           std::wstring& error) {
  // Items are looked up by name, one at a time, and set in place. A failure part-way leaves the
  // earlier items already changed.
  for (const Custom_Setting& setting : custom) {
    const KT_Smart_Pointer<KT_Custom_Data> data = custom_setting_data(definition, setting.key.c_str());
    // Both casts run before the null test. That is harmless, because dynamic_cast of a null
    // pointer yields null.
    auto* number = dynamic_cast<KT_Long_Custom_Data*>(data.get());
    auto* flag = dynamic_cast<KT_Boolean_Custom_Data*>(data.get());
    if (data == nullptr) {
      error = L"the printer has no custom setting " + setting.key;
      return false;
    }
    // The kind must match the stored one. A setting saved as a number is refused once the printer
    // holds a yes/no value under that name, with "... is not a number".
    if (setting.boolean ? flag == nullptr : number == nullptr) {
      error = L"the custom setting " + setting.key + L" is not a " + (setting.boolean ? L"yes/no value" : L"number");
      return false;
    }
    if (setting.boolean) {
      // Any non-zero value means yes; for example, 2 sets true.
      flag->set_value(setting.value != 0);
    } else {
      number->set_value(setting.value);
    }
  }
  return true;
}

// With media "A4" and an empty source, the source becomes empty, meaning the first source that has
// A4. With an empty media and source "P1", only the source changes.
void choose_page(Plotter_Settings& settings, const Page_Request& page, const std::wstring& source) {
  // A media named on the command line comes from the source named with it, or from the first that has it.
  if (!page.media.empty()) {
    settings.media = page.media;
    settings.source = source;
  } else if (!source.empty()) {
    settings.source = source;
  }
  if (page.dpi_given) settings.dpi = static_cast<int32_t>(page.dpi);
  if (page.entry_given) settings.entry = page.entry;
}

// Only media, resolution and entry are copied; the source is not part of the request.
Page_Request page_request_of(const Plotter_Settings& settings) {
  Page_Request page;
  page.media = settings.media;
  page.dpi = static_cast<float>(settings.dpi);
  page.entry = settings.entry;
  return page;
}

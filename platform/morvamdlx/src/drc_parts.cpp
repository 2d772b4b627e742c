// Makes the capabilities parts and the default configuration of a DRC printer through the host's
// standard factory.
#include "drc_parts.h"

#include "drc_failure.h"
#include "morvamdlx/pm_drc_caps_loader.h"

namespace {

// Holds what the factory made; a null part is a failure named after `what`.
template <class T>
KT_Smart_Pointer<T> made(T* part, const wchar_t* what) {
  // A null part from any factory call becomes a DRC_Failure with PM_DRC_MESSAGE_NOT_MADE and
  // `what` as its item, so every caller stops at the first part that could not be made.
  if (part == nullptr) throw DRC_Failure(PM_DRC_MESSAGE_NOT_MADE, what);
  return KT_Smart_Pointer<T>(part);
}

// A new value holding `key`'s default, as its kind says.
KT_Smart_Pointer<KT_Custom_Data> default_value(const KT_Plotter_Class_Factory& factory, const DRC_Custom_Key& key) {
  // A boolean key's default is 0 or 1 (read_custom checks that), so `!= 0` turns it into false or
  // true; any other key keeps its whole 32-bit default.
  if (key.is_boolean) {
    KT_Smart_Pointer<KT_Boolean_Custom_Data> value = made(factory.KD_Create_Boolean_Custom_Data(), L"boolean value");
    value->set_value(key.value != 0);
    // The boolean or long part is handed back as the base KT_Custom_Data, so callers can use
    // either kind the same way.
    return value.get();
  }
  KT_Smart_Pointer<KT_Long_Custom_Data> value = made(factory.KD_Create_Long_Custom_Data(), L"long value");
  value->set_value(key.value);
  return value.get();
}

// read_media rejects a media size name seen twice, even across sources, so the first size with the
// default name is the only one.
const DRC_Media_Size& default_media(const DRC_Printer& printer) {
  for (const DRC_Media_Size& size : printer.media) {
    if (size.name == printer.defaults.media) return size;
  }
  // read_defaults already checked that the default name and source match one size, so for a
  // printer from read_drc_printer the loop above always returns and this fallback is not reached.
  return printer.media.front();  // read_drc_printer made sure it is there
}

// Called only when the configuration has no media size name yet; name, source, copies and
// printable area all come from the DRC defaults.
void choose_default_media(const DRC_Printer& printer, KT_Media_Configuration& media) {
  const DRC_Media_Size& size = default_media(printer);
  media.set_media_size_name(size.name.c_str());
  media.set_source_name(size.source.c_str());
  media.set_copies(printer.defaults.copies);
  media.set_printable_area(size.printable);
}

void choose_default_entry(const DRC_Printer& printer, KT_ResColorMem_Configuration& res_color_mem) {
  const DRC_Defaults& defaults = printer.defaults;
  // read_defaults limits `entry` to the entries and `resolution` to that entry's dpi list, so both
  // subscripts stay in range. For example, entry 1 with dpi {300, 600} and resolution 0 gives 300
  // by 300 dpi.
  const DRC_Entry& entry = printer.entries[static_cast<std::size_t>(defaults.entry)];
  const float dpi = entry.dpi[static_cast<std::size_t>(defaults.resolution)];
  KT_ResColorMem_Settings settings;
  settings.set_color_depth(entry.color_depth);
  settings.set_resolution(KT_Resolution{dpi, dpi});
  // The entry index, the resolution index and the settings built from them are set together, so
  // all three agree.
  res_color_mem.set_current_index(defaults.entry);
  res_color_mem.set_resolution_index(defaults.resolution);
  res_color_mem.set_current_settings(&settings);
}

// Only keys with no item of the same name get one; an existing item keeps its value whatever the
// DRC default is.
void add_missing_items(const KT_Plotter_Class_Factory& factory, const DRC_Printer& printer,
                       KT_Custom_Configurations& custom) {
  for (const DRC_Custom_Key& key : printer.custom) {
    if (custom.lookup(key.name.c_str()).get() != nullptr) continue;
    KT_Smart_Pointer<KT_Custom_Config_Item> item = made(factory.KD_Create_Custom_Config_Item(), L"custom item");
    item->set_name(key.name.c_str());
    KT_Smart_Pointer<KT_Custom_Data> value = default_value(factory, key);
    item->set_data(value.get());
    custom.add(item.get());
  }
}

// The configuration's own part (changes through the holder reach the configuration); a part it
// lacks is made through the factory and set first.
template <class Part>
KT_Smart_Pointer<Part> own_part(const KT_Plotter_Class_Factory& factory,
                                Part* (KT_Plotter_Class_Factory::*create)() const,
                                KT_Plotter_Configuration& configuration,
                                KT_Smart_Pointer<Part> (KT_Plotter_Configuration::*get)() const,
                                void (KT_Plotter_Configuration::*set)(const Part*), const wchar_t* what) {
  // When the configuration lacks the part, a new one is set and then read back through `get`, so
  // later changes go to the part the configuration holds rather than to the one passed to `set`. A
  // null read-back is also a failure.
  KT_Smart_Pointer<Part> part = (configuration.*get)();
  if (part.get() == nullptr) {
    (configuration.*set)(made((factory.*create)(), what).get());
    part = made((configuration.*get)().get(), what);
  }
  return part;
}

}  // namespace

// The three containers are made first; any null part throws before filling starts. Each then gets
// one item per media size, per entry and per custom key, in the printer's order.
DRC_Parts make_drc_parts(const KT_Plotter_Class_Factory& factory, const DRC_Printer& printer) {
  DRC_Parts parts{made(factory.KD_Create_Media_Capabilities(), L"media capabilities"),
                  made(factory.KD_Create_ResColorMem_Capabilities(), L"resolution/colour/memory capabilities"),
                  made(factory.KD_Create_Custom_Capabilities(), L"custom capabilities")};
  for (const DRC_Media_Size& size : printer.media) {
    KT_Media_Size part;
    part.set_name(size.name.c_str());
    part.set_source(size.source.c_str());
    part.set_printable_area(size.printable);
    parts.media->add_media_size(&part);
    KT_Smart_Pointer<KT_Media_Description> description =
        made(factory.KD_Create_Media_Description(), L"media description");
    description->set_name(size.name.c_str());
    description->set_units(printer.units);
    parts.media->add_media_description(description.get());
  }
  for (const DRC_Entry& entry : printer.entries) {
    KT_Smart_Pointer<KT_ResColorMem> part = made(factory.KD_Create_ResColorMem(), L"resolution/colour/memory entry");
    part->set_color_system(entry.color_system);
    part->set_grey(entry.grey);
    part->set_color_depth(entry.color_depth);
    // Each dpi becomes a square resolution in file order, so dpi {300, 600} adds (300, 300) then
    // (600, 600), and a default resolution index of 1 means 600 dpi.
    for (float dpi : entry.dpi) part->add_resolution(KT_Resolution{dpi, dpi});
    parts.res_color_mem->add_entry(part.get());
  }
  for (const DRC_Custom_Key& key : printer.custom) {
    KT_Smart_Pointer<KT_Custom_Capability> capability = made(factory.KD_Create_Custom_Capability(), L"custom capability");
    capability->set_name(key.name.c_str());
    KT_Smart_Pointer<KT_Custom_Data> value = default_value(factory, key);
    capability->set_data(value.get());
    parts.custom->add(capability.get());
  }
  return parts;
}

// Media, then resolution/colour/memory, then custom: each part is fetched or made through own_part
// and is filled only where it is empty.
void apply_drc_defaults(const KT_Plotter_Class_Factory& factory, const DRC_Printer& printer,
                        KT_Plotter_Configuration& configuration) {
  using Factory = KT_Plotter_Class_Factory;
  using Configuration = KT_Plotter_Configuration;
  KT_Smart_Pointer<KT_Media_Configuration> media =
      own_part(factory, &Factory::KD_Create_Media_Configuration, configuration,
               &Configuration::get_media_configuration, &Configuration::set_media_configuration, L"media configuration");
  // An empty name (first character L'\0') counts as no media chosen; any other name is left as it
  // is, even one the DRC file does not list.
  if (media->get_media_size_name()[0] == L'\0') choose_default_media(printer, *media);

  KT_Smart_Pointer<KT_ResColorMem_Configuration> res_color_mem =
      own_part(factory, &Factory::KD_Create_ResColorMem_Configuration, configuration,
               &Configuration::get_res_color_mem_configuration, &Configuration::set_res_color_mem_configuration,
               L"resolution/colour/memory configuration");
  // Null current settings means nothing is chosen yet; settings already there are kept.
  if (res_color_mem->get_current_settings().get() == nullptr) choose_default_entry(printer, *res_color_mem);

  KT_Smart_Pointer<KT_Custom_Configurations> custom =
      own_part(factory, &Factory::KD_Create_Custom_Configurations, configuration,
               &Configuration::get_custom_configuration, &Configuration::set_custom_configuration,
               L"custom configuration");
  // Custom items are filled key by key rather than all or nothing, so this step also runs when the
  // configuration already has some items.
  add_missing_items(factory, printer, *custom);
}

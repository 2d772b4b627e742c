// The device tests' fixture.
#include "device_test.h"

#include <morvaconf/kt_custom_config.h>
#include <morvaconf/kt_custom_data.h>
#include <morvaconf_stub/state.h>

#include <optional>
#include <string>
#include <string_view>

#include "frame/raster_caps_loader.h"
#include "frame/raster_class_factory.h"
#include "host/page_setup.h"

// Fixture steps for the device tests: SetUp builds the host's definition through the raster class
// factory, loads its capabilities with LOAD_REPLACE, then makes the device and gives it the error
// handler, which also gives it a plotter output. TearDown deletes the device before dropping the
// host. The helpers edit the host's configuration and capabilities in place through the smart
// pointers they are given, configure hands the edited definition to the device, and printed
// decodes what the stub's output capture kept.
void Device_Test::SetUp() {
  Model_Test::SetUp();
  KT_RASTER_Plotter_Class_Factory factory;
  host = factory.KD_Create_Plotter_Definition(error_handler());
  ASSERT_NE(host.get(), nullptr);
  RASTER_DRC_Caps_Loader loader(error_handler());
  ASSERT_TRUE(loader.Load(host, KT_Caps_Loader::LOAD_REPLACE));
  device = static_cast<RASTER_Driver*>(KD_Create_Plotter_Device());
  ASSERT_NE(device, nullptr);
  device->set_error_handler(error_handler());
}

void Device_Test::TearDown() {
  // The device goes first because it may hold the host's definition after configure.
  delete device;
  device = nullptr;
  host = nullptr;
  Model_Test::TearDown();
}

void Device_Test::select(const wchar_t* media, int entry, float dpi) {
  ASSERT_EQ(select_media(*host, media), PageSetupResult::done) << "media";
  ASSERT_EQ(select_resolution(*host, entry, dpi), PageSetupResult::done) << "entry " << entry << " at " << dpi;
}

void Device_Test::store(Custom_Data_Key key, int32_t value) {
  const KT_Smart_Pointer<KT_Custom_Configurations> custom = host->get_plotter_configuration()->get_custom_configuration();
  KT_Smart_Pointer<KT_Custom_Config_Item> item = custom->lookup(CustomDataKeyName(key));
  // lookup answers null when no item carries the key's name; an item with that name is then added
  // and looked up again, so set_data below always has an item.
  if (item.get() == nullptr) {
    KT_Custom_Config_Item added;
    added.set_name(CustomDataKeyName(key));
    custom->add(&added);
    item = custom->lookup(CustomDataKeyName(key));
  }
  if (CustomDataKeyIsBoolean(key)) {
    // Boolean keys store value != 0, e.g. 5 is stored as true.
    const KT_Std_Boolean_Custom_Data data(value != 0);
    item->set_data(&data);
  } else {
    const KT_Std_Long_Custom_Data data(value);
    item->set_data(&data);
  }
}

void Device_Test::forget_custom_items() {
  const KT_Custom_Configurations none;
  host->get_plotter_configuration()->set_custom_configuration(&none);
}

KT_Smart_Pointer<KT_ResColorMem_Capabilities> Device_Test::host_entries() const {
  return host->get_plotter_capabilities()->get_res_color_mem_capabilities();
}

KT_Smart_Pointer<KT_Media_Capabilities> Device_Test::host_media() const {
  return host->get_plotter_capabilities()->get_media_capabilities();
}

int Device_Test::add_entry(int32_t color_system, std::initializer_list<float> dpi, int32_t grey) {
  KT_ResColorMem entry;
  entry.set_color_system(color_system);
  entry.set_grey(grey);
  entry.set_color_depth(256);
  // Each dpi becomes one square resolution, e.g. {300, 600} adds 300 x 300 and 600 x 600.
  for (float resolution : dpi) entry.add_resolution(KT_Resolution{resolution, resolution});
  host_entries()->add_entry(&entry);
  // Answers the last index, e.g. 3 when three entries were there before.
  return host_entries()->get_entry_count() - 1;
}

void Device_Test::configure() {
  device->set_plotter_definition(host.get());
  device->establish_configuration();
}

printer_stream::Stream Device_Test::printed() {
  const morvaconf_stub::Output_Capture& output = morvaconf_stub::state().io_output;
  EXPECT_FALSE(output.overflowed);
  std::string error;
  const std::optional<printer_stream::Stream> stream = printer_stream::decode(
      std::string_view(reinterpret_cast<const char*>(output.kept.data()), output.kept.size()), &error);
  EXPECT_TRUE(stream.has_value()) << error;
  // When decoding fails the test is already marked failed, and an empty stream is answered.
  return stream.value_or(printer_stream::Stream{});
}

// set_plotter_definition: the device's own copy of the host's definition, the settings it reads
// from the copy, the folder of the print modules and the failures of each step.
#include <gtest/gtest.h>

#include <morva_stub/state.h>
#include <morvaconf/kt_custom_config.h>
#include <test_state/test_state.h>
#include <win32_stub/state.h>

#include <cwchar>
#include <string>

#include "../frame/model/plugin_stand_in.h"
#include "device_test.h"
#include "driver/module_folder.h"
#include "frame/raster_class_factory.h"

namespace {

using Key = Custom_Data_Key;
using Definition_Intake = Device_Test;

// Follows a definition's configuration down to its media configuration, for the device's own
// definition and the host's alike.
KT_Smart_Pointer<KT_Media_Configuration> media_of(const KT_Plotter_Definition& definition) {
  return definition.get_plotter_configuration()->get_media_configuration();
}

// A record of this operation: message 101, its origin and the source name as item.
void expect_null_pointer_record(const std::optional<Record>& record) {
  // ASSERT stops the test here, so the field checks below never read an empty optional.
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->severity, 2);
  EXPECT_EQ(record->message, 101);
  EXPECT_EQ(record->origin, L"RASTER_Driver::set_error_handler");
  EXPECT_EQ(record->item, kRasterSource);
  // Every failure case of this file that uses this helper expects this same record, revision
  // string included.
  EXPECT_EQ(record->revision, L"$Workfile: raster $ $Revision: 37 $");
}

TEST_F(Definition_Intake, TheOwnDefinitionHoldsCopiesOfTheHostsParts) {
  select(L"A4_Roll_Borderless_Portrait", 0, 720.0f);
  device->set_plotter_definition(host.get());
  const KT_Plotter_Definition* own = device->plotter_definition();
  ASSERT_NE(own, nullptr);
  // The own definition and each part checked below are different objects from the host's, yet hold
  // the same content.
  EXPECT_NE(own, host.get());
  EXPECT_NE(own->get_meta_capabilities().get(), host->get_meta_capabilities().get());
  EXPECT_STREQ(own->get_meta_capabilities()->get_model()->get_descriptor(), L"ZARVO LX9R");
  EXPECT_NE(own->get_plotter_capabilities().get(), host->get_plotter_capabilities().get());
  EXPECT_EQ(own->get_plotter_capabilities()->get_media_capabilities()->get_media_size_count(),
            host_media()->get_media_size_count());
  EXPECT_STREQ(media_of(*own)->get_media_size_name(), L"A4_Roll_Borderless_Portrait");
  EXPECT_STREQ(own->get_shoebox()->get_application_data()->get_output_path(), L"c:\\");

  // A copy: the host's later changes do not reach it.
  select(L"A4_Roll_Paper_Portrait", 0, 720.0f);
  // The own definition still names the first media after the host switched, so it holds copies,
  // not references to the host's parts.
  EXPECT_STREQ(media_of(*own)->get_media_size_name(), L"A4_Roll_Borderless_Portrait");
}

TEST_F(Definition_Intake, ThePlotterOutputWritesForTheOwnDefinition) {
  // Before any definition the plotter output refuses to begin a page.
  EXPECT_FALSE(device->plotter_io()->begin_page());  // no definition yet
  device->set_plotter_definition(host.get());
  EXPECT_TRUE(device->plotter_io()->begin_page());
  // Closes the page just begun.
  device->plotter_io()->end_page();
}

TEST_F(Definition_Intake, EachCallBuildsANewDefinitionAndReadsTheSettingsAgain) {
  store(Key::RASTER_RGB_Back_Color, 0x00123456);
  store(Key::PaperKindMode_7c, 4);
  device->set_plotter_definition(host.get());
  EXPECT_EQ(device->background_color(), 0xFF123456u);

  // With the items gone, the rebuilt definition's custom configuration counts 0, which shows each
  // call copies the host's configuration again.
  forget_custom_items();
  device->set_plotter_definition(host.get());
  EXPECT_EQ(device->plotter_definition()->get_plotter_configuration()->get_custom_configuration()->get_count(), 0);
  EXPECT_EQ(device->background_color(), 0xFF000000u);
  EXPECT_EQ(device->print_settings().paper_kind_7c, 4);  // an absent long keeps what it was
  EXPECT_EQ(device->substitution().change_color, 0);
}

TEST_F(Definition_Intake, TheSettingsAreReadFromTheCopyOfTheConfiguration) {
  store(Key::RASTER_ChangeColor, 1);
  store(Key::RASTER_ConvertColor2, 1);
  store(Key::RASTER_RGB_Compare2_IndexColor, 0x0000FF);
  store(Key::RASTER_RGB_Swap2_IndexColor, 0xFF0000);
  store(Key::InkDensity_360, -12);
  device->set_plotter_definition(host.get());
  // Changing the host after the call alters nothing below, because the settings were read from the
  // copy made during the call.
  store(Key::RASTER_ChangeColor, 0);  // too late for this definition

  const Colour_Substitution& substitution = device->substitution();
  EXPECT_EQ(substitution.change_color, 1);
  EXPECT_EQ(substitution.convert[1], 1);
  EXPECT_EQ(substitution.compare[1], (RGB_Color{255, 0, 0}));
  EXPECT_EQ(substitution.swap[1], (RGB_Color{0, 0, 255}));
  EXPECT_EQ(device->print_settings().per_resolution[0][static_cast<int>(Per_Resolution_Setting::InkDensity)], -12);
}

TEST_F(Definition_Intake, AConfigurationWithoutCustomConfigurationsHoldsNoKey) {
  // A configuration with no custom configurations at all reads like one without keys: opaque black
  // and change-colour off.
  host->get_plotter_configuration()->set_custom_configuration(nullptr);
  device->set_plotter_definition(host.get());
  EXPECT_EQ(device->background_color(), 0xFF000000u);
  EXPECT_EQ(device->substitution().change_color, 0);
}

TEST_F(Definition_Intake, ThePaletteIsInitialisedLast) {
  select(L"A4_Roll_Paper_Portrait", 2, 720.0f);  // RGB colour
  device->set_plotter_definition(host.get());
  // Entry 2 of the selection gives colour system 1, both on the device and in its current options,
  // and enables the RGB32 image action.
  EXPECT_EQ(device->color_system(), 1);
  EXPECT_EQ(device->current_options().color_system(), 1);
  EXPECT_EQ(device->get_action(KT_ACTION_RGB32_IMAGE).enabled, 1);
}

TEST_F(Definition_Intake, ThePrintModulesComeFromTheHostProgramsDrvFolder) {
  ASSERT_TRUE(win32_stub::set_program_path(L"C:\\Apps\\Plot\\trelcad.exe"));
  device->set_plotter_definition(host.get());
  // The folder of the program path with "drv\" appended.
  EXPECT_STREQ(driver_module_folder, L"C:\\Apps\\Plot\\drv\\");
  EXPECT_EQ(std::wstring(driver_module_folder).find(L"plotters"), std::wstring::npos);  // not the plug-in's
}

TEST_F(Definition_Intake, AProgramPathThatGivesNoFolderLeavesItEmptyAndTheDefinitionStands) {
  struct Path_Case {
    const char* what;
    std::wstring program;
    std::wstring folder;
  };
  // A folder part of `length` characters, both separators included.
  const auto folder_of = [](size_t length) { return L"\\" + std::wstring(length - 2, L'a') + L"\\"; };
  // 2035 characters plus ".exe" make a name of 2039, and the 8 characters of "C:\Apps\" bring the
  // path to 2047; one more 'b' makes 2048.
  const std::wstring name_2039 = std::wstring(2035, L'b') + L".exe";
  // A folder part of 255 characters still gives a folder and 256 gives none; a whole path of 2047
  // gives one and 2048 gives none.
  const Path_Case cases[] = {
      {"folder of 255", L"C:" + folder_of(255) + L"trelcad.exe", L"C:" + folder_of(255) + L"drv\\"},
      {"folder of 256", L"C:" + folder_of(256) + L"trelcad.exe", L""},
      {"path of 2047", L"C:\\Apps\\" + name_2039, L"C:\\Apps\\drv\\"},
      {"path of 2048", L"C:\\Apps\\b" + name_2039, L""},
  };
  ASSERT_EQ(cases[2].program.size(), 2047u);
  for (const Path_Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The folder of the program path before is never kept.
    select(L"A4_Roll_Paper_Portrait", 0, 720.0f);  // palette colour
    ASSERT_TRUE(win32_stub::set_program_path(L"C:\\Apps\\Plot\\trelcad.exe"));
    device->set_plotter_definition(host.get());
    ASSERT_STREQ(driver_module_folder, L"C:\\Apps\\Plot\\drv\\");
    ASSERT_EQ(device->color_system(), 0);

    select(L"A4_Roll_Paper_Portrait", 2, 720.0f);  // RGB colour
    ASSERT_TRUE(win32_stub::set_program_path(c.program));
    const std::optional<Record> record = record_of([&] { device->set_plotter_definition(host.get()); });
    // The streamed message is built only when the expectation fails, that is only when a record
    // exists, so `*record` is read only then.
    EXPECT_FALSE(record.has_value()) << testing::PrintToString(*record);
    EXPECT_EQ(driver_module_folder, c.folder);
    // The steps after the folder ran: the plotter output writes for the new definition and the
    // palette follows its entry.
    EXPECT_TRUE(device->plotter_io()->begin_page());
    device->plotter_io()->end_page();
    // Colour system 1 shows the palette followed the RGB entry even when the folder came out
    // empty.
    EXPECT_EQ(device->color_system(), 1);
  }
}

TEST_F(Definition_Intake, NoMemoryForTheOwnDefinitionLeavesTheDeviceWithoutOne) {
  // A first definition is installed so the null checked below shows the failed call also leaves
  // the device without the earlier one.
  device->set_plotter_definition(host.get());
  // While `no_memory` lives, object allocation fails.
  test_state::Failure no_memory(morva_stub::kObjectNew);
  expect_null_pointer_record(record_of([&] { device->set_plotter_definition(host.get()); }));
  EXPECT_EQ(device->plotter_definition(), nullptr);
}

TEST_F(Definition_Intake, APartWithoutACopyInstallsNothing) {
  select(L"A4_Roll_Borderless_Portrait", 0, 720.0f);
  struct Missing {
    const char* what;
    void (*remove)(KT_Plotter_Definition&);
  };
  const Missing cases[] = {
      {"meta capabilities", [](KT_Plotter_Definition& d) { d.set_meta_capabilities(nullptr); }},
      {"capabilities", [](KT_Plotter_Definition& d) { d.set_plotter_capabilities(nullptr); }},
      {"configuration", [](KT_Plotter_Definition& d) { d.set_plotter_configuration(nullptr); }},
  };
  for (const Missing& missing : cases) {
    SCOPED_TRACE(missing.what);
    KT_RASTER_Plotter_Class_Factory factory;
    // A bare definition from the factory, given a clone of the host's configuration and then
    // stripped of one part.
    const KT_Smart_Pointer<KT_Plotter_Definition> sparse = factory.KD_Create_Plotter_Definition(error_handler());
    sparse->set_plotter_configuration(host->get_plotter_configuration()->clone());
    missing.remove(*sparse);
    expect_null_pointer_record(record_of([&] { device->set_plotter_definition(sparse.get()); }));
    // Unlike the allocation failure, the own definition is installed here even though the error is
    // recorded.
    ASSERT_NE(device->plotter_definition(), nullptr);
    // The own definition keeps the empty configuration its constructor gave it.
    EXPECT_STREQ(media_of(*device->plotter_definition())->get_media_size_name(), L"");
  }
}

TEST_F(Definition_Intake, NoHostDefinitionIsANullPointerRecord) {
  expect_null_pointer_record(record_of([&] { device->set_plotter_definition(nullptr); }));
}

TEST_F(Definition_Intake, ADeviceWithoutPlotterOutputIsANullPointerRecord) {
  // A device straight from the factory, without the setup the fixture gives `device`, so it has no
  // plotter output.
  std::unique_ptr<RASTER_Driver> bare(static_cast<RASTER_Driver*>(KD_Create_Plotter_Device()));
  expect_null_pointer_record(record_of([&] { bare->set_plotter_definition(host.get()); }));
}

TEST_F(Definition_Intake, TheOwnDefinitionsConstructorFailuresPassOn) {
  // While `none` lives, the model file is null, so the own definition's constructor fails.
  plugin_stand_in::Model_File none(nullptr);
  const std::optional<Record> record = record_of([&] { device->set_plotter_definition(host.get()); });
  ASSERT_TRUE(record.has_value());
  // The constructor's own message 103 reaches the handler rather than the null-pointer record, and
  // no definition is installed.
  EXPECT_EQ(record->message, 103);
  EXPECT_EQ(device->plotter_definition(), nullptr);
}

}  // namespace

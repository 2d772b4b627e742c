// PM_DRC_Caps_Loader on a small printer: what it fills, what it keeps, and every way it fails.
#include <string>
#include <vector>

#include "caps_loader_fixture.h"

namespace {

// Replaces the first occurrence of `from` with `to`. If `from` is absent, the test fails and the
// text comes back unchanged, so a table row that no longer matches kSmallPrinter fails loudly
// instead of loading the intact printer. For example, "number depth 4" becomes "number depth 4 4".
std::string with(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST_F(Caps_Loader_Test, FillsMediaEntriesAndCustomCapabilities) {
  write_drc(kSmallPrinter);
  // The default policy is LOAD_REPLACE; a clean load sends no report to the handler.
  ASSERT_TRUE(load());
  EXPECT_TRUE(reports().empty());

  const KT_Smart_Pointer<KT_Media_Capabilities> media = capabilities()->get_media_capabilities();
  ASSERT_NE(media.get(), nullptr);
  // The two sizes come from the source directories P0 and P3, and each size remembers the
  // directory it came from.
  ASSERT_EQ(media->get_media_size_count(), 2);
  const KT_Smart_Pointer<KT_Media_Size> tray = media->lookup_media_size(L"A3_Paper_Tray");
  ASSERT_NE(tray.get(), nullptr);
  EXPECT_STREQ(tray->get_source(), L"P3");
  EXPECT_EQ(tray->get_printable_area(), (KT_Media_Area{3.5f, 293.5f, 4.0f, 416.0f}));
  // Index order follows file order, so P0's size is index 0.
  EXPECT_STREQ(media->get_media_size(0)->get_name(), L"A4_Roll_Paper_Portrait");
  EXPECT_STREQ(media->get_media_size(0)->get_source(), L"P0");

  std::vector<std::wstring> descriptions;
  const KT_Smart_Pointer<KT_Media_Description_List> list = media->get_media_descriptions();
  // The description list keeps file order too, and each description carries kMillimetres.
  for (KT_Media_Description_List::iterator at(*list); !at.at_end(); at.next()) {
    descriptions.push_back(at.current()->get_name());
    EXPECT_EQ(at.current()->get_units(), KT_Media_Description::kMillimetres);
  }
  EXPECT_EQ(descriptions, (std::vector<std::wstring>{L"A4_Roll_Paper_Portrait", L"A3_Paper_Tray"}));

  // The single rgb entry maps to COLOR_RGB with grey 0 and depth 4. Its list dpi [360, 720] gives
  // two resolutions, each value used for both axes, so index 1 is 720 by 720.
  const KT_Smart_Pointer<KT_ResColorMem_Capabilities> entries = capabilities()->get_res_color_mem_capabilities();
  ASSERT_NE(entries.get(), nullptr);
  ASSERT_EQ(entries->get_entry_count(), 1);
  const KT_Smart_Pointer<KT_ResColorMem> entry = entries->get_entry(0);
  EXPECT_EQ(entry->get_color_system(), KT_ResColorMem::COLOR_RGB);
  EXPECT_EQ(entry->get_grey(), 0);
  EXPECT_EQ(entry->get_color_depth(), 4);
  ASSERT_EQ(entry->get_resolution_count(), 2);
  KT_Resolution resolution;
  ASSERT_TRUE(entry->get_resolution(1, &resolution));
  EXPECT_EQ(resolution, (KT_Resolution{720.0f, 720.0f}));

  // A kind of "long" becomes KT_Long_Custom_Data holding the default -7, and "boolean" with
  // default 1 becomes true. The dynamic_cast checks the concrete type the loader made.
  const KT_Smart_Pointer<KT_Custom_Capabilities> custom = capabilities()->get_custom_capabilities();
  ASSERT_NE(custom.get(), nullptr);
  ASSERT_EQ(custom->get_count(), 2);
  const auto* cartridge = dynamic_cast<KT_Long_Custom_Data*>(custom->lookup(L"CartrigeOpt")->get_data().get());
  ASSERT_NE(cartridge, nullptr);
  EXPECT_EQ(cartridge->get_value(), -7);
  const auto* change = dynamic_cast<KT_Boolean_Custom_Data*>(custom->lookup(L"RASTER_ChangeColor")->get_data().get());
  ASSERT_NE(change, nullptr);
  EXPECT_TRUE(change->get_value());
}

// An empty configuration is filled from the defaults node: media A3_Paper_Tray in source P3, 2
// copies, and the printable area of that size. Entry 0 with resolution 1 gives settings of depth 4
// at 720 by 720, the entry's second dpi.
TEST_F(Caps_Loader_Test, GivesAnEmptyConfigurationTheDefaults) {
  write_drc(kSmallPrinter);
  ASSERT_TRUE(load());
  const KT_Smart_Pointer<KT_Media_Configuration> media = configuration()->get_media_configuration();
  ASSERT_NE(media.get(), nullptr);
  EXPECT_STREQ(media->get_media_size_name(), L"A3_Paper_Tray");
  EXPECT_STREQ(media->get_source_name(), L"P3");
  EXPECT_EQ(media->get_copies(), 2);
  EXPECT_EQ(media->get_printable_area(), (KT_Media_Area{3.5f, 293.5f, 4.0f, 416.0f}));

  const KT_Smart_Pointer<KT_ResColorMem_Configuration> entry = configuration()->get_res_color_mem_configuration();
  ASSERT_NE(entry.get(), nullptr);
  EXPECT_EQ(entry->get_current_index(), 0);
  EXPECT_EQ(entry->get_resolution_index(), 1);
  ASSERT_NE(entry->get_current_settings().get(), nullptr);
  EXPECT_EQ(entry->get_current_settings()->get_color_depth(), 4);
  EXPECT_EQ(entry->get_current_settings()->get_resolution(), (KT_Resolution{720.0f, 720.0f}));

  // Every custom key is added to the configuration with its default from the file.
  const KT_Smart_Pointer<KT_Custom_Configurations> custom = configuration()->get_custom_configuration();
  ASSERT_NE(custom.get(), nullptr);
  ASSERT_EQ(custom->get_count(), 2);
  const auto* cartridge = dynamic_cast<KT_Long_Custom_Data*>(custom->lookup(L"CartrigeOpt")->get_data().get());
  ASSERT_NE(cartridge, nullptr);
  EXPECT_EQ(cartridge->get_value(), -7);
}

// The configuration already names a media size and holds CartrigeOpt = 5. The loader keeps both,
// adds only the missing RASTER_ChangeColor, and leaves copies at 1 instead of the file's 2.
TEST_F(Caps_Loader_Test, KeepsWhatTheConfigurationHoldsAlready) {
  write_drc(kSmallPrinter);
  KT_Media_Configuration media;
  media.set_media_size_name(L"A4_Roll_Paper_Portrait");
  media.set_source_name(L"P0");
  configuration()->set_media_configuration(&media);
  KT_Custom_Configurations custom;
  KT_Custom_Config_Item item;
  item.set_name(L"CartrigeOpt");
  const KT_Std_Long_Custom_Data value(5);
  item.set_data(&value);
  custom.add(&item);
  configuration()->set_custom_configuration(&custom);

  ASSERT_TRUE(load());
  EXPECT_STREQ(configuration()->get_media_configuration()->get_media_size_name(), L"A4_Roll_Paper_Portrait");
  EXPECT_EQ(configuration()->get_media_configuration()->get_copies(), 1);
  const KT_Smart_Pointer<KT_Custom_Configurations> items = configuration()->get_custom_configuration();
  ASSERT_EQ(items->get_count(), 2);
  EXPECT_EQ(dynamic_cast<KT_Long_Custom_Data*>(items->lookup(L"CartrigeOpt")->get_data().get())->get_value(), 5);
  EXPECT_NE(items->lookup(L"RASTER_ChangeColor").get(), nullptr);
}

// With LOAD_KEEP, media capabilities that already hold a size are left alone, while the empty
// res_color_mem part is still filled. A later LOAD_REPLACE then swaps in the file's two sizes.
TEST_F(Caps_Loader_Test, KeepPolicyLeavesPartsThatHoldEntries) {
  write_drc(kSmallPrinter);
  KT_Media_Capabilities media;
  KT_Media_Size size;
  size.set_name(L"Own_Size");
  media.add_media_size(&size);
  capabilities()->set_media_capabilities(&media);

  ASSERT_TRUE(load(KT_Caps_Loader::LOAD_KEEP));
  ASSERT_EQ(capabilities()->get_media_capabilities()->get_media_size_count(), 1);
  EXPECT_STREQ(capabilities()->get_media_capabilities()->get_media_size(0)->get_name(), L"Own_Size");
  EXPECT_EQ(capabilities()->get_res_color_mem_capabilities()->get_entry_count(), 1);

  ASSERT_TRUE(load(KT_Caps_Loader::LOAD_REPLACE));
  EXPECT_EQ(capabilities()->get_media_capabilities()->get_media_size_count(), 2);
}

// A definition without a configuration still loads its capabilities, and the loader does not
// create a configuration for it.
TEST_F(Caps_Loader_Test, ADefinitionWithoutConfigurationGetsItsCapabilities) {
  write_drc(kSmallPrinter);
  m_definition->set_plotter_configuration(nullptr);
  ASSERT_TRUE(load());
  EXPECT_EQ(capabilities()->get_media_capabilities()->get_media_size_count(), 2);
  EXPECT_EQ(configuration().get(), nullptr);
}

// The file is read once through the model library stub, with the path that write_drc answered, the
// DRC file type and the root "\\".
TEST_F(Caps_Loader_Test, ReadsTheFileThroughTheModelLibrary) {
  const std::wstring path = write_drc(kSmallPrinter);
  ASSERT_TRUE(load());
  const std::vector<morvamdl_stub::Load_Call>& loads = morvamdl_stub::state().loads;
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].path, path);
  EXPECT_EQ(loads[0].file_type, PM_FILE_TYPE_DRC);
  EXPECT_EQ(loads[0].root, L"\\");
}

// A failed load answers false, reports why and leaves the capabilities empty.
class Caps_Loader_Failure_Test : public Caps_Loader_Test {
 protected:
  // Runs a fresh loader with the fixture's handler. It expects false and exactly one report whose
  // item contains the fragment. When the definition still has capabilities, all three parts must
  // be null, because a refused load sets none of them.
  void expect_refused(int message, const std::wstring& item_fragment) {
    PM_DRC_Caps_Loader loader(m_handler.get());
    EXPECT_FALSE(loader.Load(m_definition, KT_Caps_Loader::LOAD_REPLACE));
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(reports()[0].message, message);
    EXPECT_NE(reports()[0].item.find(item_fragment), std::wstring::npos)
        << std::string(reports()[0].item.begin(), reports()[0].item.end());
    // The definition can be null or can lack capabilities, so the part checks run only when
    // capabilities exist.
    const KT_Smart_Pointer<KT_Plotter_Capabilities> parts = m_definition.get() != nullptr
                                                                 ? m_definition->get_plotter_capabilities()
                                                                 : KT_Smart_Pointer<KT_Plotter_Capabilities>();
    if (parts.get() != nullptr) {
      EXPECT_EQ(parts->get_media_capabilities().get(), nullptr);
      EXPECT_EQ(parts->get_res_color_mem_capabilities().get(), nullptr);
      EXPECT_EQ(parts->get_custom_capabilities().get(), nullptr);
    }
  }
};

TEST_F(Caps_Loader_Failure_Test, AMissingFileIsTheModelLibrarysRecord) {
  expect_refused(PM_MESSAGE_FILE_UNREADABLE, L"zarvo_test.DRC:0: file not found");
  EXPECT_EQ(reports()[0].origin, L"PM_Object::load");
}

TEST_F(Caps_Loader_Failure_Test, ABrokenFileIsTheModelLibrarysRecord) {
  write_drc(with(kSmallPrinter, "number depth 4", "number depth 4 4"));
  expect_refused(PM_MESSAGE_FILE_BROKEN, L"zarvo_test.DRC:21: one value a property");
}

// An empty driver path and no meta capabilities at all are refused the same way. The reports are
// cleared in between because expect_refused wants exactly one.
TEST_F(Caps_Loader_Failure_Test, NoDriverPath) {
  write_drc(kSmallPrinter);
  m_definition = make_definition(L"");
  expect_refused(PM_DRC_MESSAGE_NO_DEFINITION, L"no driver path");
  m_handler->m_reports.clear();
  m_definition = make_definition(nullptr);
  expect_refused(PM_DRC_MESSAGE_NO_DEFINITION, L"no driver path");
}

// One loader is refused three times in turn: policy 2 is not a known policy, then the capabilities
// are removed, then the definition is null. The reports pile up, so they are checked by index
// instead of with expect_refused.
TEST_F(Caps_Loader_Failure_Test, NoDefinitionNoCapabilitiesOrAnUnknownPolicy) {
  write_drc(kSmallPrinter);
  PM_DRC_Caps_Loader loader(m_handler.get());
  EXPECT_FALSE(loader.Load(m_definition, static_cast<KT_Caps_Loader::Load_Policy>(2)));
  m_definition->set_plotter_capabilities(nullptr);
  EXPECT_FALSE(loader.Load(m_definition, KT_Caps_Loader::LOAD_REPLACE));
  EXPECT_FALSE(loader.Load(KT_Smart_Pointer<KT_Plotter_Definition>(), KT_Caps_Loader::LOAD_REPLACE));
  ASSERT_EQ(reports().size(), 3u);
  const wchar_t* items[] = {L"unknown load policy", L"no plotter capabilities", L"no definition"};
  for (std::size_t index = 0; index < 3; ++index) {
    EXPECT_EQ(reports()[index].message, PM_DRC_MESSAGE_NO_DEFINITION);
    EXPECT_EQ(reports()[index].origin, L"PM_DRC_Caps_Loader::Load");
    EXPECT_EQ(reports()[index].item, items[index]);
  }
}

// Without a handler, a missing file is shown only by the false answer; once the file exists, the
// same loader succeeds.
TEST_F(Caps_Loader_Failure_Test, WithoutAnErrorHandlerAFailureIsOnlyTheAnswer) {
  PM_DRC_Caps_Loader loader;
  EXPECT_EQ(loader.get_error_handler().get(), nullptr);
  EXPECT_FALSE(loader.Load(m_definition, KT_Caps_Loader::LOAD_REPLACE));
  write_drc(kSmallPrinter);
  EXPECT_TRUE(loader.Load(m_definition, KT_Caps_Loader::LOAD_REPLACE));
}

// Only the custom part fails to be made, yet expect_refused finds the media and entry parts null
// as well, so no part is set until every part has been made.
TEST_F(Caps_Loader_Failure_Test, APartTheFactoryCannotMakeLeavesEveryPartAsItWas) {
  write_drc(kSmallPrinter);
  test_state::Failure failure(morvaconf_stub::operation("KD_Create_Custom_Capability"));
  expect_refused(PM_DRC_MESSAGE_NOT_MADE, L"custom capability");
}

// The empty fragment matches any item, so only the message and the origin of the failing setter
// are checked.
TEST_F(Caps_Loader_Failure_Test, ASetterThatCannotCopyIsItsOwnRecord) {
  write_drc(kSmallPrinter);
  test_state::Failure failure(morvaconf_stub::operation("KT_Std_Plotter_Capabilities::set_media_capabilities"));
  expect_refused(100, L"");
  EXPECT_EQ(reports()[0].origin, L"KT_Std_Plotter_Capabilities::set_media_capabilities");
}

// A DRC file that loads but describes no printer: the change to the small printer, and what the
// item says.
struct Bad_Content {
  // Names the row in test output; it must be a valid, unique test-name suffix.
  const char* label;
  // Text replaced once in kSmallPrinter; it must occur there, or `with` fails the row.
  const char* from;
  const char* to;
  // Fragment that the report's item must contain.
  const wchar_t* item;
};

// Each row makes one edit to the small printer. For example, entry 1 is out of range because there
// is a single entry at index 0, resolution 2 is out of range because dpi holds indexes 0 and 1,
// and printable right 211 lies outside the width of 210.
const Bad_Content kBadContents[] = {
    {"UnknownSource", "node P3 directory", "node P4 directory", L"\\media\\P4: a media source is named"},
    {"SizeNamedTwice", "A3_Paper_Tray entry", "A4_Roll_Paper_Portrait entry", L"\\media\\P3\\A4_Roll_Paper_Portrait: media size named twice"},
    {"AreaOutsideTheSize", "list printable [3, 207, 3, 294]", "list printable [3, 211, 3, 294]", L"printable area outside the size"},
    {"EmptyArea", "list printable [3, 207, 3, 294]", "list printable [3, 207, 294, 294]", L"printable area outside the size"},
    {"ShortSize", "list size [210, 297]", "list size [210]", L"\\size: list missing or of the wrong length"},
    {"TextInASize", "list size [210, 297]", "list size [210, \"297\"]", L"\\size: number missing"},
    {"NoPrintableArea", "list printable [3, 207, 3, 294]", "list area [3, 207, 3, 294]", L"\\printable: list missing"},
    {"FractionalUnits", "number units 1", "number units 1.5", L"\\media\\units: whole number expected"},
    {"UnitsOutOfRange", "number units 1", "number units 256", L"\\media\\units: number out of range"},
    {"NoMediaSize",
     "  node P0 directory {\n    node A4_Roll_Paper_Portrait entry {\n      list size [210, 297]\n"
     "      list printable [3, 207, 3, 294]\n    }\n  }\n  node P3 directory {\n    node A3_Paper_Tray entry {\n"
     "      list size [297, 420]\n      list printable [3.5, 293.5, 4, 416]\n    }\n  }\n",
     "", L"\\media: no media size"},
    {"NoMedia", "node media directory", "node paper directory", L"\\media\\units: number missing"},
    {"SizeOfTheWrongType", "A3_Paper_Tray entry", "A3_Paper_Tray model", L"\\media\\P3\\A3_Paper_Tray: node of the wrong type"},
    {"UnknownColourSystem", "text system \"rgb\"", "text system \"cmyk\"", L"\\res_color_mem\\rgb\\system: palette, rgb or bitonal"},
    {"NumberAsColourSystem", "text system \"rgb\"", "number system 1", L"palette, rgb or bitonal"},
    {"ZeroDepth", "number depth 4", "number depth 0", L"\\depth: number out of range"},
    {"GreyOutOfRange", "number grey 0", "number grey -2", L"\\grey: number out of range"},
    {"NoResolution", "list dpi [360, 720]", "list dpi []", L"\\dpi: list missing or of the wrong length"},
    {"ResolutionOutOfRange", "list dpi [360, 720]", "list dpi [360, 2881]", L"\\dpi: number out of range"},
    {"NoEntry", "node rgb entry {\n    text system \"rgb\"\n    number grey 0\n    number depth 4\n    list dpi [360, 720]\n  }\n", "", L"\\res_color_mem: no entry"},
    {"UnknownKind", "text kind \"long\"", "text kind \"text\"", L"\\custom\\CartrigeOpt\\kind: long or boolean"},
    {"BooleanOutOfRange", "number default 1", "number default 2", L"\\custom\\RASTER_ChangeColor\\default: number out of range"},
    {"NoCustomNode", "node custom directory", "node customs directory", L"\\custom: node missing"},
    {"DefaultMediaOfAnotherSource", "text source \"P3\"", "text source \"P0\"", L"\\defaults: the default media size is not one of its source"},
    {"DefaultEntryOutOfRange", "number entry 0", "number entry 1", L"\\defaults\\entry: number out of range"},
    {"DefaultResolutionOutOfRange", "number resolution 1", "number resolution 2", L"\\defaults\\resolution: number out of range"},
    {"NoCopies", "number copies 2", "number copies 0", L"\\defaults\\copies: number out of range"},
    {"NoDefaults", "node defaults entry", "node default entry", L"\\defaults\\media: text missing"},
};

// Lets gtest print a row by its label instead of by its raw bytes.
void PrintTo(const Bad_Content& content, std::ostream* out) { *out << content.label; }

class Bad_Content_Test : public Caps_Loader_Failure_Test, public ::testing::WithParamInterface<Bad_Content> {};

// Every row must be refused with PM_DRC_MESSAGE_BAD_CONTENT from Load, naming the file and the
// row's node and reason, and must leave the capabilities empty.
TEST_P(Bad_Content_Test, IsReportedWithTheNodeAndTheReason) {
  write_drc(with(kSmallPrinter, GetParam().from, GetParam().to));
  expect_refused(PM_DRC_MESSAGE_BAD_CONTENT, std::wstring(L"zarvo_test.DRC: "));
  EXPECT_NE(reports()[0].item.find(GetParam().item), std::wstring::npos);
  EXPECT_EQ(reports()[0].origin, L"PM_DRC_Caps_Loader::Load");
}

// Each instance is named after its label, so a row is easy to find in test output.
INSTANTIATE_TEST_SUITE_P(Table, Bad_Content_Test, ::testing::ValuesIn(kBadContents),
                         [](const ::testing::TestParamInfo<Bad_Content>& info) { return info.param.label; });

}  // namespace

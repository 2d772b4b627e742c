// The plug-in's plotter definition as a successful construction leaves it: meta capabilities with
// model and family from the model file, the plug-in's own parts and factory, and the shoebox.
#include "frame/rasterpldef.h"

#include <gtest/gtest.h>
#include <morvaconf_stub/state.h>
#include <morvaloc_stub/state.h>
#include <morvamdl_stub/state.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/raster_class_factory.h"
#include "frame/rasterplcaps.h"
#include "frame/rasterplcfg.h"
#include "host/test_support/per_host.h"
#include "model_test.h"
#include "plugin_stand_in.h"

namespace {

class Definition : public Model_Test {
 protected:
  // As the host makes it: through the plug-in's factory.
  static KT_Smart_Pointer<KT_Plotter_Definition> make() {
    // Each call makes a new definition with a new error handler; tests that need the definition
    // afterwards keep the returned pointer.
    return KT_RASTER_Plotter_Class_Factory().KD_Create_Plotter_Definition(error_handler());
  }
};

TEST_F(Definition, MetaCapabilitiesDescribeThePluginAndItsMaker) {
  const KT_Smart_Pointer<KT_Meta_Capabilities> meta = make()->get_meta_capabilities();
  ASSERT_NE(meta, nullptr);
  // The driver version depends on the host build.
  constexpr Per_Host<const wchar_t*> kDriverVersion{L"1.01", L"1.01", L"1.01", L"1.00", L"1.00"};
  EXPECT_STREQ(meta->get_driver_version(), kDriverVersion.expected());
  EXPECT_EQ(meta->get_flags(), 0);
  EXPECT_EQ(meta->get_driver_path(), plugin_stand_in::plugin_path());
  // The resource library's maker format " - by %s" is filled with the maker name.
  EXPECT_STREQ(meta->get_maker_text(), L" - by ZARVO");
}

TEST_F(Definition, ModelAndFamilyComeFromTheModelFileAndTheSystem) {
  const KT_Smart_Pointer<KT_Meta_Capabilities> meta = make()->get_meta_capabilities();
  const KT_Smart_Pointer<KT_Family> family = meta->get_family();
  const KT_Smart_Pointer<KT_Model> model = meta->get_model();
  ASSERT_NE(family, nullptr);
  ASSERT_NE(model, nullptr);

  EXPECT_EQ(family->get_flags(), 0);
  // The model file's descriptor and info are split at "|": the left part goes to the family and
  // the right part to the model.
  EXPECT_STREQ(family->get_descriptor(), L"ZARVO LX9R Series");
  EXPECT_STREQ(family->get_info(), L"ZARVO large-format inkjet printers");

  EXPECT_EQ(model->get_type(), 0);
  EXPECT_EQ(model->get_flags(), 0);
  EXPECT_STREQ(model->get_descriptor(), L"ZARVO LX9R");
  EXPECT_STREQ(model->get_info(), L"LX9R: 360 and 720 dpi, roll and sheet media up to A2 and ANSI C");
  // No model-file text fills the extra texts, so each of them is empty.
  for (int index = 0; index < KT_Model::kExtraTextCount; ++index) EXPECT_STREQ(model->get_extra_text(index), L"");
  // The platform text is "platform,major,minor" taken from GetVersionExW; for example, platform 2,
  // major 6 and minor 2 give "2,6,2".
  OSVERSIONINFOW system{};
  system.dwOSVersionInfoSize = sizeof system;
  ASSERT_TRUE(GetVersionExW(&system));
  EXPECT_EQ(model->get_platform(), std::to_wstring(system.dwPlatformId) + L"," + std::to_wstring(system.dwMajorVersion) +
                                       L"," + std::to_wstring(system.dwMinorVersion));
  EXPECT_STREQ(model->get_locale(), L"4B00409");
  EXPECT_EQ(model->get_enabled(), 1);
  EXPECT_EQ(model->get_options(), 0);
  // The model holds four pairs, each with 5 as its first value.
  const std::vector<KT_Int_Pair> pairs = {{5, 3}, {5, 4}, {5, 7}, {5, 8}};
  ASSERT_EQ(model->get_pair_count(), 4);
  for (int index = 0; index < 4; ++index) EXPECT_EQ(model->get_pair(index), pairs[index]) << "pair " << index;
}

// Where the model file lies relative to the plug-in's folder, for the host language "en" and for
// "fr": the plug-in's file stem with the extension ".DRC", in the language sub-folder from host 11 on.
constexpr Per_Host<const wchar_t*> kModelFileInEnglish{
    L"zarvo_lx9r_en_32_10.DRC", L"zarvo_lx9r_en15_32_10.DRC", L"en\\zarvo_lx9r_en15_32_11.DRC",
    L"en\\zarvo_lx9r_en15_32_11.DRC", L"en\\zarvo_lx9r_en15_32_12.DRC"};
constexpr Per_Host<const wchar_t*> kModelFileInFrench{
    L"zarvo_lx9r_en_32_10.DRC", L"zarvo_lx9r_en15_32_10.DRC", L"fr\\zarvo_lx9r_en15_32_11.DRC",
    L"fr\\zarvo_lx9r_en15_32_11.DRC", L"fr\\zarvo_lx9r_en15_32_12.DRC"};

// The folder is joined with "/" while the relative part uses "\\", so the expected path is this
// exact mixed text.
std::wstring in_plugin_folder(const wchar_t* relative) {
  return plugin_stand_in::plugin_folder().wstring() + L"/" + relative;
}

TEST_F(Definition, ReadsTheModelFileWhereThisBuildKeepsItAndOnlyItsFirstNode) {
  make();
  const auto& loads = morvamdl_stub::state().loads;
  // The model file is loaded once, as file type 5 from the root "\\".
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].path, in_plugin_folder(kModelFileInEnglish.expected()));
  EXPECT_EQ(loads[0].file_type, 5);
  EXPECT_EQ(loads[0].root, L"\\");
  const auto& reads = morvamdl_stub::state().property_reads;
  // Only the descriptor and info of the first model node are read.
  ASSERT_EQ(reads.size(), 2u);
  EXPECT_EQ(reads[0].path, L"\\DPIA_directory\\LX9R\\descriptor");
  EXPECT_EQ(reads[1].path, L"\\DPIA_directory\\LX9R\\info");
  EXPECT_EQ(reads[0].index, -1);
}

TEST_F(Definition, ReadsTheModelFileOfTheHostLanguage) {
  // A copy of the model file in the French folder, for the builds that look there.
  const std::filesystem::path french = plugin_stand_in::plugin_folder() / "fr";
  std::filesystem::create_directories(french);
  std::filesystem::copy_file(plugin_stand_in::drc_file(), french / plugin_stand_in::drc_file().filename());
  morvaloc_stub::set_language(L"fr");
  make();
  // The language is set back and the folder removed before any assertion, so a failing check
  // cannot leave "fr" or the folder behind for later tests.
  morvaloc_stub::set_language(L"en");
  std::filesystem::remove_all(french);
  const auto& loads = morvamdl_stub::state().loads;
  ASSERT_EQ(loads.size(), 1u);
  // Builds that keep the model file beside the plug-in expect the same path as in English.
  EXPECT_EQ(loads[0].path, in_plugin_folder(kModelFileInFrench.expected()));
}

TEST_F(Definition, SeveralModelNodesGiveTheFirstOnesModelAndFamily) {
  plugin_stand_in::Model_File file(
      "DRC 1\n"
      "node DPIA_directory directory {\n"
      "  node First model {\n"
      "    text descriptor \"First Family|First Model\"\n"
      "    text info \"First family info|First model info\"\n"
      "  }\n"
      "  node Second model {\n"
      "    text descriptor \"Second Family|Second Model\"\n"
      "    text info \"Second family info|Second model info\"\n"
      "  }\n"
      "}\n");
  const KT_Smart_Pointer<KT_Meta_Capabilities> meta = make()->get_meta_capabilities();
  EXPECT_STREQ(meta->get_family()->get_descriptor(), L"First Family");
  EXPECT_STREQ(meta->get_model()->get_descriptor(), L"First Model");
  EXPECT_STREQ(meta->get_family()->get_info(), L"First family info");
  EXPECT_STREQ(meta->get_model()->get_info(), L"First model info");
  // Every property read lies under the first node's path, so the second node is never read.
  for (const auto& read : morvamdl_stub::state().property_reads) {
    EXPECT_EQ(read.path.rfind(L"\\DPIA_directory\\First\\", 0), 0u) << "read from a later node";
  }
}

TEST_F(Definition, MissingMakerFormatGivesAnEmptyMakerText) {
  // The test program carries no strings at all.
  plugin_stand_in::Resource_Library library(GetModuleHandleW(nullptr));
  const KT_Smart_Pointer<KT_Meta_Capabilities> meta = make()->get_meta_capabilities();
  EXPECT_STREQ(meta->get_maker_text(), L"");
}

TEST_F(Definition, HoldsThePluginsOwnEmptyPartsAndFactory) {
  const KT_Smart_Pointer<KT_Plotter_Definition> definition = make();
  const KT_Smart_Pointer<KT_Plotter_Capabilities> capabilities = definition->get_plotter_capabilities();
  const KT_Smart_Pointer<KT_Plotter_Configuration> configuration = definition->get_plotter_configuration();
  const KT_Smart_Pointer<KT_Plotter_Class_Factory> factory = definition->get_class_factory();
  EXPECT_NE(dynamic_cast<KT_RASTER_Plotter_Capabilities*>(capabilities.get()), nullptr);
  EXPECT_NE(dynamic_cast<KT_RASTER_Plotter_Configuration*>(configuration.get()), nullptr);
  EXPECT_NE(dynamic_cast<KT_RASTER_Plotter_Class_Factory*>(factory.get()), nullptr);
  EXPECT_EQ(capabilities->get_res_color_mem_capabilities()->get_entry_count(), 0) << "filled only by a loader";
}

TEST_F(Definition, ShoeboxKeepsThePathAfterItsTemporariesAreGone) {
  const KT_Smart_Pointer<KT_Shoebox> shoebox = make()->get_shoebox();
  ASSERT_NE(shoebox, nullptr);
  const KT_Smart_Pointer<KT_Trelcad_Shoebox> application = shoebox->get_application_data();
  ASSERT_NE(application, nullptr);
  // The output path "c:\\" can still be read after the temporaries used to build the shoebox are
  // gone.
  EXPECT_STREQ(application->get_output_path(), L"c:\\");
}

TEST_F(Definition, MakesItsHostObjectsInOrder) {
  make();
  // The definition makes 19 host objects: meta capabilities, model and family first, then the
  // capabilities' eight parts, the configuration's six parts, and the two shoeboxes.
  const std::vector<std::string> expected = {
      "KD_Create_Meta_Capabilities", "KD_Create_Model", "KD_Create_Family",
      // the capabilities' own temporary factory
      "KD_Create_Media_Capabilities", "KD_Create_Plotter_IO_Capabilities", "KD_Create_Pen_Capabilities",
      "KD_Create_Raster_Capabilities", "KD_Create_Linetype_Capabilities", "KD_Create_ResColorMem_Capabilities",
      "KD_Create_InitTerm_Capabilities", "KD_Create_Custom_Capabilities",
      // the configuration's
      "KD_Create_Media_Configuration", "KD_Create_Plotter_IO_Configuration", "KD_Create_Pen_Configuration",
      "KD_Create_ResColorMem_Configuration", "KD_Create_InitTerm_Configuration", "KD_Create_Custom_Configurations",
      "KD_Create_Trelcad_Shoebox", "KD_Create_Shoebox"};
  EXPECT_EQ(morvaconf_stub::state().factory_calls, expected);
}

TEST_F(Definition, OffersItsDialogAndHelpOnEveryCall) {
  const KT_Smart_Pointer<KT_Plotter_Definition> definition = make();
  // Two calls show that the answers do not change, and each call overwrites the "before" texts.
  for (int call = 0; call < 2; ++call) {
    EXPECT_TRUE(definition->Custom_Config_UI_Available());
    KT_String file(L"before");
    KT_String page(L"before");
    EXPECT_TRUE(definition->get_driver_hints_helpfile(file, page));
    EXPECT_STREQ(file.text(), L"drv_zarvo_lx9r_en.chm");
    EXPECT_STREQ(page.text(), L"html/menu01");
  }
}

}  // namespace

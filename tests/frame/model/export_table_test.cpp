// The built plug-in's export table: the fourteen entries, the classes' under their decorated names
// and the device constructor under its plain one, and nothing else; the name the module records for
// itself; and the host's way in through them, as the host takes it.
#include <gtest/gtest.h>

#include <morvaconf/kt_error_handler.h>
#include <morvaconf/kt_plotter_definition.h>
#include <morvaconf/kt_plotter_device_data.h>
#include <mfc_stub/state.h>
#include <morvaloc_stub/state.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "frame/raster_class_factory.h"
#include "host/test_support/per_host.h"
#include "host/test_support/staged.h"
#include "host/test_support/temp_layout.h"

namespace {

struct Export {
  int ordinal;
  const char* name;
};

const Export kExports[] = {
    {1, "_ZN31KT_RASTER_Plotter_Class_FactoryC1Ev"},
    {2, "_ZN22RASTER_DRC_Caps_LoaderC1E16KT_Smart_PointerI16KT_Error_HandlerE"},
    {3, "_ZN22RASTER_DRC_Caps_LoaderC1Ev"},
    {4, "_ZN31KT_RASTER_Plotter_Class_FactoryD1Ev"},
    {5, "_ZN28KT_RASTER_Plotter_Definition15CustomConfigureEP6HWND__"},
    {6, "_ZN28KT_RASTER_Plotter_Definition26Custom_Config_UI_AvailableEv"},
    {7, "_ZNK31KT_RASTER_Plotter_Class_Factory21KD_Create_Caps_LoaderE16KT_Smart_PointerI16KT_Error_HandlerE"},
    {8, "_ZNK31KT_RASTER_Plotter_Class_Factory30KD_Create_Plotter_CapabilitiesEPKwS1_S1_"},
    {9, "_ZNK31KT_RASTER_Plotter_Class_Factory31KD_Create_Plotter_ConfigurationEPKwS1_S1_"},
    {10, "_ZNK31KT_RASTER_Plotter_Class_Factory28KD_Create_Plotter_DefinitionE16KT_Smart_PointerI16KT_Error_HandlerE"},
    {11, "_ZN22RASTER_DRC_Caps_Loader4LoadE16KT_Smart_PointerI21KT_Plotter_DefinitionEN14KT_Caps_Loader11Load_PolicyE"},
    {12, "_ZN28KT_RASTER_Plotter_Definition25get_driver_hints_helpfileER9KT_StringS1_"},
    {13, "_ZNK28KT_RASTER_Plotter_Definition22get_true_device_colorsE16KT_Smart_PointerI10KT_PaletteE"},
    {14, "KD_Create_Plotter_Device"},
};

// The names that the module file's dynamic symbol table defines.
std::set<std::string> defined_dynamic_symbols(const std::string& file) {
  std::set<std::string> names;
  FILE* listing = popen(("nm -D --defined-only '" + file + "'").c_str(), "r");
  if (listing == nullptr) return names;
  char line[4096];
  while (std::fgets(line, sizeof line, listing) != nullptr) {
    char name[4096];
    // "<address> <kind> <name>"
    if (std::sscanf(line, "%*s %*s %4095s", name) == 1) names.insert(name);
  }
  EXPECT_EQ(pclose(listing), 0) << "nm failed on " << file;
  return names;
}

// The name that the module file records for itself (its SONAME); empty when it records none.
std::string recorded_module_name(const std::string& file) {
  std::string name;
  FILE* listing = popen(("readelf -d '" + file + "'").c_str(), "r");
  if (listing == nullptr) return name;
  char line[4096];
  while (std::fgets(line, sizeof line, listing) != nullptr) {
    // "<tag> (SONAME)  Library soname: [<name>]"
    const std::string text = line;
    const std::size_t open = text.find("Library soname: [");
    const std::size_t close = text.rfind(']');
    if (open != std::string::npos && close != std::string::npos && close > open) {
      name = text.substr(open + 17, close - open - 17);
    }
  }
  EXPECT_EQ(pclose(listing), 0) << "readelf failed on " << file;
  return name;
}

// The shipped file and the module name of the English build 15 for each host version: the maker and
// model in upper case (host 10.0 builds carry no build number).
struct Module_Names {
  const char* file;
  const char* module;
};

constexpr Per_Host<Module_Names> kModuleNames{
    {"zarvo_lx9r_en_32_10.mdv", "ZARVO_LX9R_en_32_10.mdv"},
    {"zarvo_lx9r_en15_32_10.mdv", "ZARVO_LX9R_en15_32_10.mdv"},
    {"zarvo_lx9r_en15_32_11.mdv", "ZARVO_LX9R_en15_32_11.mdv"},
    {"zarvo_lx9r_en15_32_11.mdv", "ZARVO_LX9R_en15_32_11.mdv"},
    {"zarvo_lx9r_en15_32_12.mdv", "ZARVO_LX9R_en15_32_12.mdv"},
};

TEST(Module_Name, IsTheShippedFileNameWithMakerAndModelInUpperCase) {
  ASSERT_EQ(staged::plugin_file_name(), kModuleNames.expected().file) << "not the English build 15";
  EXPECT_EQ(recorded_module_name(staged::plugin_file().string()), kModuleNames.expected().module);
}

// The built plug-in in an installation of this build's host: its resource library and model
// file in the language folder, or beside it for host 10.
class Export_Table : public ::testing::Test {
 protected:
  void SetUp() override {
    test_state::reset();
    const std::string support = "plotters/" + staged::resource_subfolder();
    const std::string stem = std::filesystem::path(staged::plugin_file_name()).stem().string();
    const std::wstring plugin = wide(layout.copy(staged::plugin_file(), "plotters/" + staged::plugin_file_name()));
    layout.copy(staged::resource_file(), support + staged::resource_file_name());
    layout.copy(LX9R_MODEL_FILE, support + stem + ".DRC");
    module = LoadLibraryW(plugin.c_str());
    ASSERT_NE(module, nullptr) << "the plug-in does not load";
  }
  void TearDown() override {
    if (module != nullptr) FreeLibrary(module);
  }

  template <class Function>
  Function entry(int ordinal) const {
    for (const Export& exported : kExports) {
      if (exported.ordinal == ordinal) {
        // Through the untyped function pointer type, which converts to any other.
        return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, exported.name)));
      }
    }
    return nullptr;
  }

  // Builds the class factory through its exported constructor, has it make a plotter definition
  // (held as a plain pointer, as a host may), runs `use` on it, then destroys both through the
  // exports.
  template <class Use>
  void with_definition(Use use) const {
    using Factory_Function = void (*)(KT_RASTER_Plotter_Class_Factory*);
    const auto construct = entry<Factory_Function>(1);
    const auto destruct = entry<Factory_Function>(4);
    ASSERT_NE(construct, nullptr);
    ASSERT_NE(destruct, nullptr);
    void* memory = KT_Object::operator new(sizeof(KT_RASTER_Plotter_Class_Factory));
    ASSERT_NE(memory, nullptr);
    auto* factory = static_cast<KT_RASTER_Plotter_Class_Factory*>(memory);
    construct(factory);
    {
      const KT_Plotter_Class_Factory& host_view = *factory;
      std::unique_ptr<KT_Plotter_Definition> definition(
          host_view.KD_Create_Plotter_Definition(KT_Smart_Pointer<KT_Error_Handler>(new KT_Std_Error_Handler)));
      EXPECT_NE(definition, nullptr);
      if (definition != nullptr) use(*definition);
    }
    destruct(factory);
    KT_Object::operator delete(memory);
  }

  TempLayout layout;
  HMODULE module = nullptr;
};

TEST_F(Export_Table, EveryEntryIsFoundByItsDecoratedName) {
  for (const Export& exported : kExports) {
    EXPECT_NE(GetProcAddress(module, exported.name), nullptr) << "ordinal " << exported.ordinal;
  }
}

TEST_F(Export_Table, NothingElseIsExported) {
  std::set<std::string> expected;
  for (const Export& exported : kExports) expected.insert(exported.name);
  EXPECT_EQ(defined_dynamic_symbols(staged::plugin_file().string()), expected);
}

TEST_F(Export_Table, HostBuildsTheFactoryAndADefinitionThroughTheExports) {
  with_definition([](KT_Plotter_Definition& definition) {
    EXPECT_STREQ(definition.get_meta_capabilities()->get_maker_text(), L" - by ZARVO");
    EXPECT_STREQ(definition.get_meta_capabilities()->get_model()->get_descriptor(), L"ZARVO LX9R");
    EXPECT_TRUE(definition.Custom_Config_UI_Available());
  });
}

TEST_F(Export_Table, HostRunsTheCustomPropertiesDialogOfTheModule) {
  // The dialog keeps its settings file in the temporary folder (host 12) or beside the plug-in.
  const char* tmpdir = std::getenv("TMPDIR");
  const std::optional<std::string> previous = tmpdir != nullptr ? std::optional<std::string>(tmpdir) : std::nullopt;
  setenv("TMPDIR", layout.root().c_str(), 1);
  with_definition([](KT_Plotter_Definition& definition) {
    mfc_stub::queue_actions(101, {mfc_stub::cancel()});
    EXPECT_FALSE(definition.CustomConfigure(nullptr));
    mfc_stub::queue_actions(101, {mfc_stub::ok()});
    EXPECT_TRUE(definition.CustomConfigure(nullptr));
    const auto runs = mfc_stub::modal_runs();
    ASSERT_EQ(runs.size(), 2u) << "the dialog was made from the module's own template";
    EXPECT_EQ(runs[0].result, IDCANCEL);
    EXPECT_EQ(runs[1].result, IDOK);
  });
  if (previous) {
    setenv("TMPDIR", previous->c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
}

TEST_F(Export_Table, HostCreatesTheDeviceThroughThePlainExport) {
  using Device_Constructor = KT_Plotter_Device_Data* (*)();
  const auto create = entry<Device_Constructor>(14);
  ASSERT_NE(create, nullptr);
  KT_Plotter_Device_Data* device = create();
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->renderer_options().buffer_depth(), 8);
  EXPECT_EQ(device->get_action(KT_ACTION_DCI_DOT).object, device);
  delete device;  // through the virtual destructor, as the host deletes it
}

}  // namespace

// What the definition reads of the plug-in's own file: its path, read into a buffer that doubles
// until the path surely fits, and the translation list of its version resource.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/test_support/array_new_probe.h"
#include "frame/rasterpldef.h"
#include "host/test_support/staged.h"
#include "host/test_support/temp_layout.h"
#include "model_test.h"
#include "plugin_stand_in.h"

namespace {

class Driver_File : public Model_Test {
 protected:
  void SetUp() override {
    Model_Test::SetUp();
    definition.reset(new KT_RASTER_Plotter_Definition(error_handler()));
  }
  void TearDown() override {
    definition.reset();
    Model_Test::TearDown();
  }

  std::unique_ptr<KT_RASTER_Plotter_Definition> definition;
};

struct Path_Case {
  std::size_t length;                   // characters of the module path
  std::vector<std::size_t> capacities;  // the buffers it is read into, in characters
};

const Path_Case kPathCases[] = {
    {62, {64}},
    {63, {64, 128}},  // fills the first buffer to its last character: it may have been cut
    {64, {64, 128}},
    {126, {64, 128}},
    {127, {64, 128, 256}},
    {259, {64, 128, 256, 512}},
};

TEST_F(Driver_File, PathIsReadIntoADoublingBufferUntilItSurelyFits) {
  const TempLayout folder;
  const std::size_t root = folder.root().string().size();
  for (const Path_Case& test : kPathCases) {
    SCOPED_TRACE(test.length);
    // The module state names a module loaded from a path of that many characters.
    const std::wstring path = wide(folder.copy(staged::resource_file(), std::string(test.length - root - 1, 'p')));
    ASSERT_EQ(path.size(), test.length);
    const HMODULE module = LoadLibraryW(path.c_str());
    ASSERT_NE(module, nullptr);
    KT_String read(L"before");
    std::vector<std::size_t> allocations;
    bool found = false;
    {
      plugin_stand_in::Module_Instance instance(module);
      array_new_probe::Log log;
      found = definition->getDriverPathName(read);
      allocations = log.sizes();
    }
    FreeLibrary(module);
    ASSERT_TRUE(found);
    EXPECT_EQ(read.text(), path);
    // The buffers, then the copy of the path that the string keeps.
    std::vector<std::size_t> expected;
    for (std::size_t capacity : test.capacities) expected.push_back(capacity * sizeof(wchar_t));
    expected.push_back((test.length + 1) * sizeof(wchar_t));
    EXPECT_EQ(allocations, expected);
  }
}

TEST_F(Driver_File, PathIsThePlugInsOwnNotTheProgramsPath) {
  KT_String read;
  ASSERT_TRUE(definition->getDriverPathName(read));
  EXPECT_EQ(read.text(), plugin_stand_in::plugin_path());
  EXPECT_NE(AfxGetStaticModuleState()->m_hCurrentInstanceHandle, GetModuleHandleW(nullptr));
  wchar_t program[4096];
  const DWORD length = GetModuleFileNameW(nullptr, program, 4096);
  EXPECT_EQ(std::wstring(program, length), wide(std::filesystem::read_symlink("/proc/self/exe")));
}

TEST_F(Driver_File, UnknownModuleGivesNoPath) {
  static int anchor;
  plugin_stand_in::Module_Instance instance(reinterpret_cast<HINSTANCE>(&anchor));
  KT_String read(L"before");
  EXPECT_FALSE(definition->getDriverPathName(read));
  EXPECT_STREQ(read.text(), L"");
}

TEST_F(Driver_File, ModuleStateIsRestoredOnEveryExit) {
  AFX_MODULE_STATE* const current = AfxGetModuleState();
  KT_String read;
  EXPECT_TRUE(definition->getDriverPathName(read));
  EXPECT_EQ(AfxGetModuleState(), current);
  {
    plugin_stand_in::Module_Instance instance(nullptr);
    EXPECT_TRUE(record_of([&] { definition->getDriverPathName(read); }));
  }
  EXPECT_EQ(AfxGetModuleState(), current);
}

struct Locale_Case {
  const char* name;
  std::wstring file;
  bool found;
  const wchar_t* locale;  // when found
};

const Locale_Case kLocaleCases[] = {
    {"the_plugins_own", wide(LX9R_PLUGIN_SECTION), true, L"4B00409"},
    {"two_entries", wide(LX9R_LOCALE_TWO_SECTION), true, L"4B00409,4E4040C"},
    {"empty_list", wide(LX9R_LOCALE_EMPTY_SECTION), true, L""},
    {"no_list", wide(LX9R_LOCALE_NONE_SECTION), false, nullptr},
    {"no_version_resource", wide(LX9R_MODEL_FILE), false, nullptr},
    {"no_file", L"/no/such/file.mdv", false, nullptr},
};

TEST_F(Driver_File, LocaleListsTheTranslationsInHexadecimal) {
  for (const Locale_Case& test : kLocaleCases) {
    SCOPED_TRACE(test.name);
    KT_String locale(L"before");
    EXPECT_EQ(definition->getDriverLocale(test.file.c_str(), locale), test.found);
    EXPECT_STREQ(locale.text(), test.found ? test.locale : L"before");
  }
}

}  // namespace

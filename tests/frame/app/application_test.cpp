// The application object across the module's load and unload.
#include <gtest/gtest.h>

#include <win32_stub/state.h>
#include <windows.h>

#include "frame/mfcdll1_app.h"
#include "frame/resource_library.h"
#include "host/test_support/per_host.h"
#include "host/test_support/staged.h"
#include "host/test_support/temp_layout.h"

namespace {

// Every build names its own resource library, its first letter in upper case (English build 15).
std::wstring expected_message() {
  // Per_Host keeps one text for each host build and expected() answers the one for the build under
  // test; two of the builds share the same library name.
  return Per_Host<const wchar_t*>{L"DLL not found: Zarvo_lx9r_en_32_10Res.dll",
                                  L"DLL not found: Zarvo_lx9r_en15_32_10Res.dll",
                                  L"DLL not found: Zarvo_lx9r_en15_32_11Res.dll",
                                  L"DLL not found: Zarvo_lx9r_en15_32_11Res.dll",
                                  L"DLL not found: Zarvo_lx9r_en15_32_12Res.dll"}
      .expected();
}

class Application : public ::testing::Test {
 protected:
  // Resetting on both sides keeps the stubbed system state, such as the message boxes that one
  // test counts, from carrying over between tests.
  void SetUp() override { test_state::reset(); }
  void TearDown() override { test_state::reset(); }

  // Loads the plug-in's code, linked into this program, as the module at the plug-in's path.
  HMODULE load_plugin() {
    // The written text does not matter; only the path counts, because the resource library is
    // looked for relative to the plug-in's path.
    const std::wstring path = wide(layout.write("plotters/" + staged::plugin_file_name(), "the plug-in"));
    // The stub answers a LoadLibraryW of this path with the program's own code, so the load runs
    // the application's start-up against the test layout.
    EXPECT_TRUE(win32_stub::link_program_code_as(path));
    return LoadLibraryW(path.c_str());
  }

  TempLayout layout;
};

TEST_F(Application, LoadReadsTheResourceLibraryAndUnloadFreesIt) {
  std::wstring library = wide(layout.copy(staged::resource_file(), "plotters/" + staged::resource_subfolder() + staged::resource_file_name()));
  const HMODULE plugin = load_plugin();
  ASSERT_NE(plugin, nullptr);
  ASSERT_NE(GetResourceDll(), nullptr);
  wchar_t text[4096];
  // String 2 of the resource library is the maker format that the plotter definition later fills
  // in.
  ASSERT_GT(LoadStringW(GetResourceDll(), 2, text, 4096), 0);
  EXPECT_STREQ(text, L" - by %s");

  EXPECT_TRUE(FreeLibrary(plugin));
  EXPECT_EQ(GetModuleHandleW(library.c_str()), nullptr);
  // theApp is global and outlives the test, and its handle now names a freed module, so it is
  // cleared here before the next test.
  theApp.m_hResDll = nullptr;
}

TEST_F(Application, ExitFreesTheLoadedLibraryAndAnswers1) {
  std::wstring library = wide(layout.copy(staged::resource_file(), "plotters/" + staged::resource_subfolder() + staged::resource_file_name()));
  const HMODULE plugin = load_plugin();
  ASSERT_NE(plugin, nullptr);
  const HINSTANCE loaded = theApp.m_hResDll;
  ASSERT_NE(loaded, nullptr);

  // ExitInstance frees the library itself and answers 1, but it does not clear the handle.
  EXPECT_EQ(theApp.ExitInstance(), 1);
  EXPECT_EQ(GetModuleHandleW(library.c_str()), nullptr);
  EXPECT_EQ(theApp.m_hResDll, loaded) << "the handle is left as it was";

  theApp.m_hResDll = nullptr;  // already freed: the unload below must not free it again
  EXPECT_TRUE(FreeLibrary(plugin));
}

// No resource library is copied into the layout, so start-up finds none, shows one MB_OK box and
// the load answers null.
TEST_F(Application, MissingLibraryShowsTheMessageAndFailsTheLoad) {
  EXPECT_EQ(load_plugin(), nullptr);

  auto boxes = win32_stub::message_boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, expected_message());
  EXPECT_EQ(boxes[0].type, MB_OK);
  EXPECT_EQ(GetResourceDll(), nullptr);
}

TEST_F(Application, ExitWithoutLibraryFreesNothing) {
  ASSERT_EQ(theApp.m_hResDll, nullptr);
  // With no handle, ExitInstance frees nothing and answers 0.
  EXPECT_EQ(theApp.ExitInstance(), 0);
}

TEST(MissingResourceLibraryMessage, NamesThisBuildsLibraryCapitalised) {
  // The message is built without any load, from this build's own library name.
  EXPECT_EQ(MissingResourceLibraryMessage(), expected_message());
}

}  // namespace

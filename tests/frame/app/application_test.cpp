// The application object across the module's load and unload.
#include <gtest/gtest.h>

#include <win32_stub/state.h>
#include <windows.h>

#include "frame/mfcdll1_app.h"
#include "frame/resource_library.h"
#include "host/test_support/staged.h"
#include "host/test_support/temp_layout.h"

namespace {

// The English host-12 build names "Zarvo_lx9r_en15_32_12Res.dll"; every build names its own.
std::wstring expected_message() { return L"DLL not found: Z" + wide(staged::resource_file_name()).substr(1); }

class Application : public ::testing::Test {
 protected:
  void SetUp() override { win32_stub::reset(); }
  void TearDown() override { win32_stub::reset(); }

  void stand_in_for_plugin() {
    ASSERT_TRUE(win32_stub::adopt_program_as(wide(layout.path("plotters/" + staged::plugin_file_name()))));
  }

  TempLayout layout;
};

TEST_F(Application, LoadReadsTheResourceLibraryAndUnloadFreesIt) {
  std::wstring library = wide(layout.copy(staged::resource_file(), "plotters/" + staged::resource_subfolder() + staged::resource_file_name()));
  stand_in_for_plugin();

  ASSERT_TRUE(win32_stub::run_program_entry(DLL_PROCESS_ATTACH));
  ASSERT_NE(GetResourceDll(), nullptr);
  wchar_t text[4096];
  ASSERT_GT(LoadStringW(GetResourceDll(), 2, text, 4096), 0);
  EXPECT_STREQ(text, L" - by %s");

  EXPECT_TRUE(win32_stub::run_program_entry(DLL_PROCESS_DETACH));
  EXPECT_EQ(GetModuleHandleW(library.c_str()), nullptr);
  theApp.m_hResDll = nullptr;
}

TEST_F(Application, MissingLibraryShowsTheMessageAndFailsTheLoad) {
  stand_in_for_plugin();

  EXPECT_FALSE(win32_stub::run_program_entry(DLL_PROCESS_ATTACH));

  auto boxes = win32_stub::message_boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, expected_message());
  EXPECT_EQ(boxes[0].type, MB_OK);
  EXPECT_EQ(GetResourceDll(), nullptr);
}

TEST_F(Application, ExitWithoutLibraryFreesNothing) {
  ASSERT_EQ(theApp.m_hResDll, nullptr);
  EXPECT_EQ(theApp.ExitInstance(), 0);
}

TEST(MissingResourceLibraryMessage, NamesThisBuildsLibraryCapitalised) {
  EXPECT_EQ(MissingResourceLibraryMessage(), expected_message());
}

}  // namespace

// Loading the built plug-in from folder layouts: which resource library it takes, and the failure
// when there is none.
#include <gtest/gtest.h>

#include <string>

#include <morvaloc_stub/state.h>
#include <win32_stub/state.h>
#include <windows.h>

#include "frame/host_version.h"
#include "host/test_support/staged.h"
#include "host/test_support/temp_layout.h"

namespace {

const std::wstring kMissingMessage = L"DLL not found: Z" + wide(staged::resource_file_name()).substr(1);

struct LoadCase {
  const char* name;
  const char* pluginAs;           // where the plug-in is copied, relative to the layout
  const char* resourceCopies[2];  // where copies of the resource library go (null: none)
  // The copy that must be loaded (null: the load fails), by hosts with language folders and by
  // host 10, which looks only beside the plug-in.
  const char* expected;
  const char* expectedHost10;
};

// "@" stands for the resource library's own file name, "@P" for the plug-in's.
const LoadCase kLoadCases[] = {
    {"both_copies", "plotters/@P", {"plotters/en/@", "plotters/@"}, "plotters/en/@", "plotters/@"},
    {"only_beside_the_plugin", "plotters/@P", {"plotters/@", nullptr}, "plotters/@", "plotters/@"},
    {"only_in_language_folder", "plotters/@P", {"plotters/en/@", nullptr}, "plotters/en/@", nullptr},
    {"none", "plotters/@P", {nullptr, nullptr}, nullptr, nullptr},
    {"other_file_name_follows_module", "plotters/other.mdv", {"plotters/en/otherRes.dll", "plotters/otherRes.dll"},
     "plotters/en/otherRes.dll", "plotters/otherRes.dll"},
    {"other_file_name_ignores_build_name", "plotters/other.mdv", {"plotters/en/@", "plotters/@"}, nullptr, nullptr},
};

std::string expand(std::string pattern) {
  for (auto [token, value] : {std::pair<std::string, std::string>{"@P", staged::plugin_file_name()},
                              {"@", staged::resource_file_name()}}) {
    size_t at = pattern.find(token);
    if (at != std::string::npos) pattern.replace(at, token.size(), value);
  }
  return pattern;
}

void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

class PluginLoad : public ::testing::TestWithParam<LoadCase> {
 protected:
  void SetUp() override {
    win32_stub::reset();
    morvaloc_stub::reset();
  }
  TempLayout layout;
};

TEST_P(PluginLoad, TakesTheExpectedResourceLibrary) {
  const LoadCase& c = GetParam();
  std::wstring plugin = wide(layout.copy(staged::plugin_file(), expand(c.pluginAs)));
  for (const char* copy : c.resourceCopies) {
    if (copy) layout.copy(staged::resource_file(), expand(copy));
  }

  HMODULE module = LoadLibraryW(plugin.c_str());

  const char* expectedResource = uses_language_folder(kBuildHost) ? c.expected : c.expectedHost10;
  if (expectedResource == nullptr) {
    EXPECT_EQ(module, nullptr);
    EXPECT_EQ(GetModuleHandleW(plugin.c_str()), nullptr) << "a plug-in that failed must be unloaded";
    auto boxes = win32_stub::message_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kMissingMessage);
    EXPECT_EQ(boxes[0].type, MB_OK);
    return;
  }
  ASSERT_NE(module, nullptr);
  EXPECT_TRUE(win32_stub::message_boxes().empty());
  std::wstring expected = wide(layout.path(expand(expectedResource)));
  HMODULE resources = GetModuleHandleW(expected.c_str());
  EXPECT_NE(resources, nullptr) << "not loaded: " << expand(expectedResource);
  for (const char* copy : c.resourceCopies) {
    if (copy && expand(copy) != expand(expectedResource)) {
      EXPECT_EQ(GetModuleHandleW(wide(layout.path(expand(copy))).c_str()), nullptr) << "also loaded: " << copy;
    }
  }

  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_EQ(GetModuleHandleW(expected.c_str()), nullptr) << "unloading the plug-in must free its resource library";
}

INSTANTIATE_TEST_SUITE_P(Layouts, PluginLoad, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PluginLoadLanguage, FollowsTheHostLanguage) {
  if (!uses_language_folder(kBuildHost)) GTEST_SKIP() << "host 10 has no language folders";
  win32_stub::reset();
  morvaloc_stub::LanguageGuard french(L"fr");
  TempLayout layout;
  std::wstring plugin = wide(layout.copy(staged::plugin_file(), "plotters/" + staged::plugin_file_name()));
  layout.copy(staged::resource_file(), "plotters/en/" + staged::resource_file_name());
  std::wstring french_copy = wide(layout.copy(staged::resource_file(), "plotters/fr/" + staged::resource_file_name()));

  HMODULE module = LoadLibraryW(plugin.c_str());
  ASSERT_NE(module, nullptr);
  EXPECT_NE(GetModuleHandleW(french_copy.c_str()), nullptr);
  FreeLibrary(module);
}

TEST(PluginLoadStrings, ResourceLibraryServesTheMakerFormat) {
  win32_stub::reset();
  HMODULE resources = LoadLibraryW(wide(staged::resource_file()).c_str());
  ASSERT_NE(resources, nullptr);
  wchar_t text[4096];
  ASSERT_GT(LoadStringW(resources, 2, text, 4096), 0);
  EXPECT_STREQ(text, L" - by %s");
  ASSERT_GT(LoadStringW(resources, 100, text, 4096), 0);
  EXPECT_STREQ(text, L"INTERNAL ERROR - Memory allocation");
  FreeLibrary(resources);
}

}  // namespace

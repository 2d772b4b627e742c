// Loading the built plug-in from folder layouts: which resource library it takes, and the failure
// when there is none.
#include <gtest/gtest.h>

#include <string>

#include <morvaloc_stub/state.h>
#include <win32_stub/state.h>
#include <windows.h>

#include "host/test_support/per_host.h"
#include "host/test_support/staged.h"
#include "host/test_support/temp_layout.h"

namespace {

// Every build names its own resource library, its first letter in upper case (English build 15).
const std::wstring kMissingMessage =
    Per_Host<const wchar_t*>{L"DLL not found: Zarvo_lx9r_en_32_10Res.dll", L"DLL not found: Zarvo_lx9r_en15_32_10Res.dll",
                             L"DLL not found: Zarvo_lx9r_en15_32_11Res.dll", L"DLL not found: Zarvo_lx9r_en15_32_11Res.dll",
                             L"DLL not found: Zarvo_lx9r_en15_32_12Res.dll"}
        .expected();

// One folder layout for the parameterised load test. The name is used both as the instance name
// and as the printed parameter.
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

// Each token replaces only its first match. "@P" must be expanded before "@". Done the other way
// round, "plotters/@P" would become the resource file name followed by a stray "P".
std::string expand(std::string pattern) {
  for (auto [token, value] : {std::pair<std::string, std::string>{"@P", staged::plugin_file_name()},
                              {"@", staged::resource_file_name()}}) {
    size_t at = pattern.find(token);
    if (at != std::string::npos) pattern.replace(at, token.size(), value);
  }
  return pattern;
}

// Prints a case by its name alone, so failure output names the layout.
void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

class PluginLoad : public ::testing::TestWithParam<LoadCase> {
 protected:
  // The stub state is reset before and after each case. The message boxes it records and the
  // language it returns must then come only from this case's load.
  void SetUp() override { test_state::reset(); }
  void TearDown() override { test_state::reset(); }
  // Each test gets its own fixture, so every case starts from an empty folder layout.
  TempLayout layout;
};

TEST_P(PluginLoad, TakesTheExpectedResourceLibrary) {
  const LoadCase& c = GetParam();
  std::wstring plugin = wide(layout.copy(staged::plugin_file(), expand(c.pluginAs)));
  for (const char* copy : c.resourceCopies) {
    if (copy) layout.copy(staged::resource_file(), expand(copy));
  }

  HMODULE module = LoadLibraryW(plugin.c_str());

  // host10_or_later gives its first argument on host 10 and its second on later hosts, as its use
  // in the language test shows.
  const char* expectedResource = host10_or_later(c.expectedHost10, c.expected).expected();
  // A failed load returns no module and leaves the plug-in unloaded. It also shows exactly one
  // MB_OK box with this build's missing-library message.
  if (expectedResource == nullptr) {
    EXPECT_EQ(module, nullptr);
    EXPECT_EQ(GetModuleHandleW(plugin.c_str()), nullptr) << "a plug-in that failed must be unloaded";
    auto boxes = win32_stub::message_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kMissingMessage);
    EXPECT_EQ(boxes[0].type, MB_OK);
    return;
  }
  // On success no box may appear, the expected copy must be loaded, and no other copy may be.
  // Expanded paths are compared so that the expected copy is not also checked as "another" copy.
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

  // Freeing the plug-in must also release the resource library it loaded.
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_EQ(GetModuleHandleW(expected.c_str()), nullptr) << "unloading the plug-in must free its resource library";
}

// Instances are named after each case's name, which uses only letters and underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, PluginLoad, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

class PluginLoadLanguage : public ::testing::Test {
 protected:
  void SetUp() override { test_state::reset(); }
  void TearDown() override { test_state::reset(); }
};

// The host language is set to "fr", and both an "en" and an "fr" folder hold a copy. The "fr" copy
// must be the one loaded.
TEST_F(PluginLoadLanguage, FollowsTheHostLanguage) {
  if (!host10_or_later(false, true).expected()) GTEST_SKIP() << "host 10 has no language folders";
  morvaloc_stub::set_language(L"fr");
  TempLayout layout;
  std::wstring plugin = wide(layout.copy(staged::plugin_file(), "plotters/" + staged::plugin_file_name()));
  layout.copy(staged::resource_file(), "plotters/en/" + staged::resource_file_name());
  std::wstring french_copy = wide(layout.copy(staged::resource_file(), "plotters/fr/" + staged::resource_file_name()));

  HMODULE module = LoadLibraryW(plugin.c_str());
  ASSERT_NE(module, nullptr);
  EXPECT_NE(GetModuleHandleW(french_copy.c_str()), nullptr);
  FreeLibrary(module);
}

// A string id paired with the exact text the resource library must return for it.
struct String_Case {
  UINT id;
  const wchar_t* text;
};

// The strings that the plug-in reads from its resource library (English build): the maker format,
// the messages of failure records and their detail texts.
const String_Case kResourceStrings[] = {
    {2, L" - by %s"},
    {100, L"INTERNAL ERROR - Memory allocation"},
    {101, L"INTERNAL ERROR - Unexpected NULL pointer"},
    {102, L"INTERNAL ERROR - Device initialization failure"},
    {103, L"INTERNAL ERROR - Driver initialization failure"},
    {104, L"Rasterforge File Writer DLL load failure"},
    {105, L"Failure enabling Rasterforge checkpointing"},
    {106, L"Rasterforge memory available failure"},
    {107, L"Rasterforge main image creation failure"},
    {108, L"Rasterforge: Image is invalid"},
    {109, L"Rasterforge make write context failure"},
    {110, L"Rasterforge store file failure"},
    {111, L"Rasterforge image not compatible"},
    {112, L"Failure setting Rasterforge compression"},
    {113, L"Error opening output stream."},
    {114, L"Failure opening temporary file"},
    {115, L"Morva palette install failure"},
    {116, L"Invalid color system or palette depth"},
    {117, L"Virtual Memry Low - Free Space on System Drive"},
};

// The resource library is loaded directly, not through the plug-in. There is no fixture here, so
// the stub state is reset by hand.
TEST(PluginLoadStrings, ResourceLibraryServesTheMakerFormatAndTheErrorTexts) {
  test_state::reset();
  HMODULE resources = LoadLibraryW(wide(staged::resource_file()).c_str());
  ASSERT_NE(resources, nullptr);
  for (const String_Case& test : kResourceStrings) {
    wchar_t text[4096] = L"";
    // LoadStringW returns the number of characters copied, so 0 means the id is missing. The exact
    // text is then compared.
    EXPECT_GT(LoadStringW(resources, test.id, text, 4096), 0) << "string " << test.id;
    EXPECT_STREQ(text, test.text) << "string " << test.id;
  }
  FreeLibrary(resources);
}

}  // namespace

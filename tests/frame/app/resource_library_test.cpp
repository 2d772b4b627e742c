// Where the resource library is looked for, per host version, for a module loaded from a path of
// the test's choosing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <morvaloc_stub/state.h>
#include <win32_stub/state.h>
#include <windows.h>

#include "frame/resource_library.h"
#include "host/test_support/staged.h"
#include "host/test_support/temp_layout.h"

namespace {

const std::string kPlugin = "plotters/zarvo_lx9r_en15_32_12.mdv";
const std::string kBeside = "plotters/zarvo_lx9r_en15_32_12Res.dll";
const std::string kInLanguage = "plotters/en/zarvo_lx9r_en15_32_12Res.dll";

struct LookupCase {
  const char* name;
  HostVersion host;
  std::string module;                 // where the module is loaded from
  std::vector<std::string> copies;    // where the resource library lies
  std::string expected;               // the copy that loads; empty: none
};

const LookupCase kCases[] = {
    {"host12_both_language_wins", {12, 0}, kPlugin, {kInLanguage, kBeside}, kInLanguage},
    {"host12_beside_only", {12, 0}, kPlugin, {kBeside}, kBeside},
    {"host11_language_only", {11, 1}, kPlugin, {kInLanguage}, kInLanguage},
    {"host11_none", {11, 0}, kPlugin, {}, ""},
    {"host10_ignores_language_folder", {10, 0}, kPlugin, {kInLanguage, kBeside}, kBeside},
    {"host10_language_only_is_missing", {10, 1}, kPlugin, {kInLanguage}, ""},
    {"host10_dots_in_folder", {10, 0}, "v1.2/plug.in/zarvo.mdv", {"v1.2/plug.in/zarvoRes.dll"},
     "v1.2/plug.in/zarvoRes.dll"},
};

void PrintTo(const LookupCase& c, std::ostream* out) { *out << c.name; }

class ResourceLibraryLookup : public ::testing::TestWithParam<LookupCase> {
 protected:
  void SetUp() override { test_state::reset(); }
  void TearDown() override {
    if (m_module != nullptr) FreeLibrary(m_module);
    test_state::reset();
  }

  // Lays out the copies, loads a module from `module` (any module file will do: only its path
  // counts) and looks the library up for it.
  HMODULE lookup(HostVersion host, const std::string& module, const std::vector<std::string>& copies) {
    for (const std::string& copy : copies) layout.copy(staged::resource_file(), copy);
    m_module = LoadLibraryW(wide(layout.copy(staged::resource_file(), module)).c_str());
    EXPECT_NE(m_module, nullptr);
    m_attempts_before = win32_stub::load_attempts().size();
    return LoadResourceLibrary(host, m_module);
  }

  // The LoadLibraryW calls of the lookup.
  std::vector<win32_stub::LoadAttempt> lookup_attempts() const {
    const std::vector<win32_stub::LoadAttempt> attempts = win32_stub::load_attempts();
    return {attempts.begin() + static_cast<std::ptrdiff_t>(m_attempts_before), attempts.end()};
  }

  // The handle of the copy at `relative`, null when that copy is not loaded.
  HMODULE loaded(const std::string& relative) { return GetModuleHandleW(wide(layout.path(relative)).c_str()); }

  TempLayout layout;

 private:
  HMODULE m_module = nullptr;
  std::size_t m_attempts_before = 0;
};

TEST_P(ResourceLibraryLookup, LoadsTheExpectedCopy) {
  const LookupCase& c = GetParam();
  HMODULE library = lookup(c.host, c.module, c.copies);
  if (c.expected.empty()) {
    EXPECT_EQ(library, nullptr);
    return;
  }
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(loaded(c.expected), library);
  FreeLibrary(library);
}

INSTANTIATE_TEST_SUITE_P(HostVersions, ResourceLibraryLookup, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResourceLibraryLookup, EmptyLanguageMakesBothPathsTheFolderOfTheModule) {
  morvaloc_stub::set_language(L"");
  HMODULE library = lookup({12, 0}, kPlugin, {kBeside});
  ASSERT_NE(library, nullptr);
  auto attempts = lookup_attempts();
  ASSERT_FALSE(attempts.empty());
  EXPECT_EQ(GetModuleHandleW(attempts[0].path.c_str()), loaded(kBeside)) << "the first path is the one beside";
  FreeLibrary(library);
}

// A composed path that would not fit MAX_PATH is never tried cut short: the language path of a
// module path of 256 characters is 262 long and skipped; the one beside it is 259 long and fits.
TEST_F(ResourceLibraryLookup, PathThatDoesNotFitIsNotFoundNotCut) {
  const std::string file = "zarvo_lx9r_en15_32_12";
  size_t folderLength = 256 - (file.size() + 4) - layout.root().string().size() - 2;
  std::string folder = std::string(folderLength / 2, 'a') + "/" + std::string(folderLength - folderLength / 2 - 1, 'b');
  std::string module = folder + "/" + file + ".mdv";
  ASSERT_EQ(layout.path(module).string().size(), 256u);

  HMODULE library = lookup({12, 0}, module, {folder + "/en/" + file + "Res.dll", folder + "/" + file + "Res.dll"});

  ASSERT_NE(library, nullptr);
  EXPECT_EQ(loaded(folder + "/" + file + "Res.dll"), library);
  for (const auto& attempt : lookup_attempts()) {
    EXPECT_LE(attempt.path.size(), 259u);
    EXPECT_EQ(attempt.path.find(L"/en/"), std::wstring::npos) << "the language path does not fit";
  }
  FreeLibrary(library);
}

TEST_F(ResourceLibraryLookup, ModulePathThatDoesNotFitFindsNothing) {
  std::string module = std::string(150, 'a') + "/" + std::string(120, 'b') + "/zarvo.mdv";
  HMODULE library = lookup({12, 0}, module, {});
  EXPECT_EQ(library, nullptr);
  EXPECT_TRUE(lookup_attempts().empty());
}

}  // namespace

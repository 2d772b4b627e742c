// Loading and freeing modules, their entry points, exported functions and handles.
#include <win32_image.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "module_test.h"

namespace {

using entry_log::Call;
using ModuleLoadingTest = ModuleTest;

// Turns every forward slash into a backslash, so /x/plotters/zarvo.mdv becomes
// \x\plotters\zarvo.mdv, one of the spellings the loader must accept for the same file.
std::wstring with_backslashes(std::wstring path) {
  for (wchar_t& c : path) {
    if (c == L'/') c = L'\\';
  }
  return path;
}

TEST_F(ModuleLoadingTest, LoadsAModuleAndRunsItsEntryPointOnLoadAndLastFree) {
  const HMODULE module = load(module_);
  // load keeps the handle so that the fixture's TearDown frees whatever is left. On failure, the
  // detail of the last load attempt says why.
  ASSERT_NE(module, nullptr) << win32_stub::load_attempts().back().detail;
  EXPECT_EQ(entry_log::calls(), (std::vector<Call>{{"accepting", module, DLL_PROCESS_ATTACH}}));
  const FARPROC answer = GetProcAddress(module, "win32_test_module_answer");
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  // GetModuleHandleW finds the loaded module without adding a reference: after the single
  // FreeLibrary below, it finds nothing.
  EXPECT_EQ(GetModuleHandleW(module_.c_str()), module);

  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_EQ(entry_log::calls(), (std::vector<Call>{{"accepting", module, DLL_PROCESS_ATTACH},
                                                   {"accepting", module, DLL_PROCESS_DETACH}}));
  EXPECT_EQ(GetModuleHandleW(module_.c_str()), nullptr);
  // Each LoadLibraryW call is logged with its path, whether it loaded, and its error code,
  // including calls that fail.
  const std::vector<win32_stub::LoadAttempt> attempts = win32_stub::load_attempts();
  ASSERT_EQ(attempts.size(), 1u);
  EXPECT_EQ(attempts[0].path, module_);
  EXPECT_TRUE(attempts[0].loaded);
  EXPECT_EQ(attempts[0].error, DWORD{ERROR_SUCCESS});
}

TEST_F(ModuleLoadingTest, LoadingTwiceCountsReferences) {
  const HMODULE first = load(module_);
  ASSERT_NE(first, nullptr);
  // A second load returns the same handle and does not run the entry point again. The detach runs
  // only when the count of two reaches zero.
  EXPECT_EQ(load(module_), first);
  EXPECT_EQ(entry_log::calls().size(), 1u);

  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_EQ(GetModuleHandleW(module_.c_str()), first) << "one reference is left";
  EXPECT_EQ(entry_log::calls().size(), 1u);

  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_EQ(GetModuleHandleW(module_.c_str()), nullptr);
  EXPECT_EQ(entry_log::calls().back(), (Call{"accepting", first, DLL_PROCESS_DETACH}));

  // Freeing a handle that is already unloaded fails with ERROR_MOD_NOT_FOUND and runs no entry
  // point.
  EXPECT_FALSE(FreeLibrary(first));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_MOD_NOT_FOUND});
  EXPECT_EQ(entry_log::calls().size(), 2u);
}

TEST_F(ModuleLoadingTest, OtherSpellingsOfTheSameFileShareOneModule) {
  const std::filesystem::path link = folder_.path("link.mdv");
  std::filesystem::create_symlink(folder_.path("plotters/zarvo.mdv"), link);
  // These are five spellings of one file: as copied, with backslashes, with a C: prefix (an unset
  // drive maps onto the root folder), through a symbolic link, and with a .. step.
  const std::wstring spellings[] = {module_, with_backslashes(module_), L"C:" + with_backslashes(module_),
                                    wide(link), folder_.wide("plotters/../plotters/zarvo.mdv")};
  const HMODULE module = load(module_);
  ASSERT_NE(module, nullptr);
  for (const std::wstring& spelling : spellings) {
    EXPECT_EQ(load(spelling), module) << testing::PrintToString(spelling);
    EXPECT_EQ(GetModuleHandleW(spelling.c_str()), module);
  }
  EXPECT_EQ(entry_log::calls().size(), 1u);
  wchar_t name[MAX_PATH * 4];
  ASSERT_GT(GetModuleFileNameW(module, name, MAX_PATH * 4), 0u);
  // GetModuleFileNameW keeps the path of the first load, not the path of any later spelling.
  EXPECT_EQ(name, module_) << "the name it was first loaded by";
  // One free for the first load plus one per spelling, 1 + 5 = 6 in all, brings the count to zero.
  // Only the last free runs the detach.
  for (size_t i = 0; i < std::size(spellings) + 1; ++i) EXPECT_TRUE(FreeLibrary(module));
  EXPECT_EQ(entry_log::calls().size(), 2u);
  EXPECT_FALSE(FreeLibrary(module));
}

TEST_F(ModuleLoadingTest, RefusesPathsThatNameNoLoadableModule) {
  // A relative path is refused even though the file exists there, so only absolute paths reach the
  // file system.
  const std::wstring relative = wide(std::filesystem::relative(folder_.path("plotters/zarvo.mdv")));
  const std::wstring textFile = wide(folder_.write("plotters/notes.mdv", "notes"));
  struct Case {
    const char* what;
    std::wstring path;
    DWORD error;
  };
  const Case cases[] = {
      {"relative to the working folder, though it exists", relative, ERROR_INVALID_PARAMETER},
      {"relative with backslashes", with_backslashes(relative), ERROR_INVALID_PARAMETER},
      {"relative to a drive", L"C:" + with_backslashes(relative), ERROR_INVALID_PARAMETER},
      {"empty", L"", ERROR_INVALID_PARAMETER},
      {"longer than the OS allows", L"/" + std::wstring(5000, L'a'), ERROR_INVALID_PARAMETER},
      {"not a Unicode text", L"/tmp/\xD800.mdv", ERROR_INVALID_PARAMETER},
      {"missing", folder_.wide("plotters/missing.mdv"), ERROR_MOD_NOT_FOUND},
      {"in a missing drive folder", L"Q:\\no\\such\\zarvo.mdv", ERROR_MOD_NOT_FOUND},
      {"a folder", folder_.wide("plotters"), ERROR_MOD_NOT_FOUND},
      {"not a module", textFile, ERROR_MOD_NOT_FOUND},
  };
  // The 5001-character path is refused, and its attempt is logged cut to the first 4096
  // characters, which is why the path is compared through substr. The lone surrogate cannot be
  // converted, so it counts as a bad parameter. A folder or a text file exists but is not a
  // module, and gets ERROR_MOD_NOT_FOUND.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(load(c.path), nullptr);
    EXPECT_EQ(GetLastError(), c.error);
    const win32_stub::LoadAttempt attempt = win32_stub::load_attempts().back();
    EXPECT_EQ(attempt.path, c.path.substr(0, 4096));
    EXPECT_FALSE(attempt.loaded);
    EXPECT_EQ(attempt.error, c.error);
  }
  // A null path is refused as a bad parameter and still logged, with an empty path.
  EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
  EXPECT_EQ(win32_stub::load_attempts().back().path, L"");
  EXPECT_TRUE(entry_log::calls().empty());
}

TEST_F(ModuleLoadingTest, AnEntryPointThatRefusesUnloadsTheModuleWithoutADetach) {
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    // An entry point that returns false on attach makes the load fail with ERROR_DLL_INIT_FAILED
    // and gets no detach. The second round logs a fresh attach, so nothing of the refused module
    // stayed loaded.
    EXPECT_EQ(load(refusing_), nullptr);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_DLL_INIT_FAILED});
    EXPECT_EQ(GetModuleHandleW(refusing_.c_str()), nullptr);
    ASSERT_EQ(entry_log::calls().size(), static_cast<size_t>(attempt));
    EXPECT_EQ(entry_log::calls().back().module, "refusing");
    EXPECT_EQ(entry_log::calls().back().reason, DWORD{DLL_PROCESS_ATTACH});
  }
}

TEST_F(ModuleLoadingTest, AModuleLoadedAgainAfterItsLastFreeHasItsResourcesAndEntryPointAgain) {
  // The resident module's image outlives its last free, so it registers only on its first load.
  const std::pair<const char*, std::wstring> modules[] = {
      {"accepting", module_}, {"resident", wide(folder_.copy(WIN32_RESIDENT_MODULE_FILE, "plotters/resident.mdv"))}};
  for (const auto& [name, path] : modules) {
    // The log is cleared for each module, so the indexes below count only that module's four
    // calls: attach, detach, attach, detach.
    entry_log::calls().clear();
    for (int round = 1; round <= 2; ++round) {
      SCOPED_TRACE(testing::Message() << name << ", round " << round);
      const HMODULE module = load(path);
      ASSERT_NE(module, nullptr);
      wchar_t text[32];
      // LoadStringW returns 12, the length of string 1, in both rounds. This shows that the
      // resource section is found again after a reload.
      EXPECT_EQ(LoadStringW(module, 1, text, 32), 12);
      EXPECT_TRUE(FreeLibrary(module));
    }
    const std::vector<Call>& calls = entry_log::calls();
    ASSERT_EQ(calls.size(), 4u) << name;
    EXPECT_EQ(calls[2].module, name);
    EXPECT_EQ(calls[2].reason, DWORD{DLL_PROCESS_ATTACH});
    EXPECT_EQ(calls[3].reason, DWORD{DLL_PROCESS_DETACH});
  }
}

TEST_F(ModuleLoadingTest, DriveLettersMapOntoTheirRootFolders) {
  // Maps P onto the root of the temporary folder, so P:\plotters\zarvo.mdv names the same file as
  // module_.
  ASSERT_TRUE(win32_stub::set_drive_root(L'P', folder_.root().string()));
  const HMODULE module = load(L"P:\\plotters\\zarvo.mdv");
  ASSERT_NE(module, nullptr);
  // The drive letter is matched in either case, and slashes go in either direction.
  EXPECT_EQ(load(L"p:/plotters/zarvo.mdv"), module);
  EXPECT_EQ(load(module_), module);
  wchar_t name[64];
  // 21 is the length of P:\plotters\zarvo.mdv without its terminator; the module keeps the
  // spelling of its first load.
  EXPECT_EQ(GetModuleFileNameW(module, name, 64), 21u);
  EXPECT_STREQ(name, L"P:\\plotters\\zarvo.mdv");

  // Unset drives map onto "/".
  test_state::reset();
  // After reset the P mapping is gone, so the old P: name finds nothing. The module is still
  // loaded, though: P: followed by the full host path reaches the same handle.
  EXPECT_EQ(GetModuleHandleW(L"P:\\plotters\\zarvo.mdv"), nullptr);
  EXPECT_EQ(load(L"P:" + with_backslashes(module_)), module);
}

TEST_F(ModuleLoadingTest, RefusesBadDriveRoots) {
  const std::pair<wchar_t, std::string> cases[] = {
      {L'1', "/tmp"}, {L':', "/tmp"}, {L'P', "relative"}, {L'P', ""}, {L'P', "/" + std::string(4096, 'a')}};
  for (const auto& [letter, root] : cases) EXPECT_FALSE(win32_stub::set_drive_root(letter, root)) << root;
}

TEST_F(ModuleLoadingTest, AnInjectedFailureLastsAsLongAsItsGuard) {
  {
    // from_then_on(1, ...) fails every load whose path matches zarvo, from the first on, for as
    // long as the Failure object lives.
    const test_state::Failure failure(win32_stub::kLoadLibraryW,
                                      test_state::from_then_on(1, ERROR_NOT_ENOUGH_MEMORY, L"zarvo"));
    EXPECT_EQ(load(module_), nullptr);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_NOT_ENOUGH_MEMORY});
    // The refusing module's path does not match, so it fails in its own way, and its attempt logs
    // ERROR_DLL_INIT_FAILED.
    EXPECT_EQ(load(refusing_), nullptr);
  }
  // Once the guard is destroyed at the end of the block, the same load succeeds.
  EXPECT_NE(load(module_), nullptr);
  const std::vector<win32_stub::LoadAttempt> attempts = win32_stub::load_attempts();
  ASSERT_EQ(attempts.size(), 3u);
  EXPECT_FALSE(attempts[0].loaded);
  EXPECT_EQ(attempts[0].error, DWORD{ERROR_NOT_ENOUGH_MEMORY});
  EXPECT_EQ(attempts[1].error, DWORD{ERROR_DLL_INIT_FAILED}) << "other paths load as before";
  EXPECT_TRUE(attempts[2].loaded);
}

TEST_F(ModuleLoadingTest, AnInjectedFailureHitsItsNthMatchingLoadAndDefaultsToModNotFound) {
  // once(2, 0, ...) fails only the second matching load, and its error of 0 comes out as
  // ERROR_MOD_NOT_FOUND.
  const test_state::Failure failure(win32_stub::kLoadLibraryW, test_state::once(2, 0, L"zarvo"));
  EXPECT_EQ(load(refusing_), nullptr) << "not counted: its path does not match";
  const HMODULE module = load(module_);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(load(module_), nullptr);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_MOD_NOT_FOUND});
  // The third matching load is past the injected failure, so it returns the handle of the first
  // load.
  EXPECT_EQ(load(module_), module);
}

TEST_F(ModuleLoadingTest, FindsOnlyTheModulesOwnExports) {
  const HMODULE module = load(module_);
  ASSERT_NE(module, nullptr);
  struct Case {
    const char* name;
    DWORD error;
  };
  // GetLastError is reachable from the module through its dependency, but is not its export.
  const Case cases[] = {{"no_such_function", ERROR_PROC_NOT_FOUND},
                        {"GetLastError", ERROR_PROC_NOT_FOUND},
                        {nullptr, ERROR_INVALID_PARAMETER}};
  for (const Case& c : cases) {
    EXPECT_EQ(GetProcAddress(module, c.name), nullptr);
    EXPECT_EQ(GetLastError(), c.error);
  }
  // An address never returned by a load is refused with ERROR_MOD_NOT_FOUND instead of being read
  // as a module.
  int notAModule = 0;
  EXPECT_EQ(GetProcAddress(reinterpret_cast<HMODULE>(&notAModule), "win32_test_module_answer"), nullptr);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_MOD_NOT_FOUND});
  // A null handle finds no export either.
  EXPECT_EQ(GetProcAddress(nullptr, "win32_test_module_answer"), nullptr);
}

TEST_F(ModuleLoadingTest, AFreedHandleIsNoLongerAccepted) {
  const HMODULE module = load(module_);
  // After the last free, every use of the old handle fails: export lookup, file name, string
  // loading and the raw resource lookup.
  ASSERT_TRUE(FreeLibrary(module));
  wchar_t name[MAX_PATH];
  EXPECT_EQ(GetProcAddress(module, "win32_test_module_answer"), nullptr);
  EXPECT_EQ(GetModuleFileNameW(module, name, MAX_PATH), 0u);
  EXPECT_EQ(LoadStringW(module, 1, name, MAX_PATH), 0);
  EXPECT_EQ(win32_image::find_resource(module, RT_STRING, 1).data, nullptr);
}

TEST_F(ModuleLoadingTest, LoadsFromAFolderWithANonAsciiName) {
  // The folder name holds non-ASCII characters, so the path must convert between wide and narrow
  // form and come back unchanged from GetModuleFileNameW.
  const std::string relative = "d\u00F6ssier \u20AC/zarvo.mdv";
  folder_.copy(WIN32_TEST_MODULE_FILE, relative);
  const std::wstring path = folder_.wide(relative);
  const HMODULE module = load(path);
  ASSERT_NE(module, nullptr);
  wchar_t name[MAX_PATH * 4];
  ASSERT_GT(GetModuleFileNameW(module, name, MAX_PATH * 4), 0u);
  EXPECT_EQ(name, path);
}

TEST_F(ModuleLoadingTest, UnknownModuleNamesHaveNoHandle) {
  EXPECT_EQ(GetModuleHandleW(module_.c_str()), nullptr) << "not loaded";
  EXPECT_EQ(GetLastError(), DWORD{ERROR_MOD_NOT_FOUND});
  // A bare file name finds nothing.
  EXPECT_EQ(GetModuleHandleW(L"zarvo.mdv"), nullptr) << "relative";
  // A null name gives the program's own handle, which the fixture's TearDown skips when freeing.
  EXPECT_NE(GetModuleHandleW(nullptr), nullptr) << "the program";
}

}  // namespace

// The program as a module: its file name, the truncation rule of GetModuleFileNameW, the host
// program's path a test sets, and the program's own code loaded as a module of its own.
#include <win32_image.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "module_test.h"
#include "section_builder.h"

namespace {

using ProgramModuleTest = ModuleTest;

// Resolves the /proc/self/exe link, so it gives the real test executable's path. The tests compare
// it with what the stub reports once no other program path is in force.
std::wstring program_file() { return wide(std::filesystem::read_symlink("/proc/self/exe")); }

// The name GetModuleFileNameW answers for `module`, empty when it answers none.
std::wstring file_name(HMODULE module) {
  wchar_t name[4096];
  const DWORD length = GetModuleFileNameW(module, name, 4096);
  // The answer is the count of characters before the terminator, so a zero answer (no such module)
  // gives an empty string, which never equals a real path.
  return std::wstring(name, length);
}

// Checks that a null handle and the handle from GetModuleHandleW(nullptr) name the same file, and
// that looking that file up by path finds the same handle again.
TEST_F(ProgramModuleTest, NullNamesTheProgramAndItsFile) {
  const HMODULE program = GetModuleHandleW(nullptr);
  ASSERT_NE(program, nullptr);
  wchar_t name[4096];
  const DWORD length = GetModuleFileNameW(nullptr, name, 4096);
  EXPECT_EQ(std::wstring(name, length), program_file());
  // Passing the program's handle must give the same length as passing null, so both forms reach
  // one record.
  EXPECT_EQ(GetModuleFileNameW(program, name, 4096), length);
  EXPECT_EQ(GetModuleHandleW(program_file().c_str()), program);
}

// A 64-character buffer: a 63-character name fits with its terminator, a 64-character one is cut.
struct Truncation {
  // Characters in the program path that the case sets, counting its leading '/'.
  size_t pathLength;
  // Buffer size handed to GetModuleFileNameW, in characters, terminator included.
  DWORD size;
  // Expected return value. For a name that does not fit, this is the buffer size, not the name's
  // length.
  DWORD answer;
  size_t written;  // characters before the terminator
  // Whether the call must leave ERROR_INSUFFICIENT_BUFFER as the last error; otherwise
  // ERROR_SUCCESS must survive.
  bool insufficient;
};

// Traced for {64, 64, 64, 63, true}: 63 characters and a terminator fill the 64 slots, the call
// answers 64 and sets the error. A buffer of 1 gets only a terminator and answers 1, whether the
// name has 1 character or 200.
constexpr Truncation kTruncations[] = {
    {62, 64, 62, 62, false}, {63, 64, 63, 63, false}, {64, 64, 64, 63, true}, {65, 64, 64, 63, true},
    {1, 2, 1, 1, false},     {1, 1, 1, 0, true},      {200, 1, 1, 0, true},
};

TEST_F(ProgramModuleTest, NamesThatDoNotFitAreCutAndAnswerTheBufferSize) {
  // Fills the slots past the stated size. Any write beyond `t.size` changes one of them.
  constexpr wchar_t kSentinel = 0x7777;
  for (const Truncation& t : kTruncations) {
    SCOPED_TRACE(testing::Message() << t.pathLength << " characters in " << t.size);
    // A '/' followed by pathLength - 1 letters. The path is absolute, which set_program_path
    // requires, and exactly pathLength characters long.
    const std::wstring path = L"/" + std::wstring(t.pathLength - 1, L'p');
    ASSERT_TRUE(win32_stub::set_program_path(path));
    // Four slots beyond `t.size` catch writes past the buffer that the call was given.
    std::vector<wchar_t> buffer(t.size + 4, kSentinel);
    // Cleared first, so an ERROR_SUCCESS seen afterwards shows the call set no error, not one left
    // over from an earlier case.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetModuleFileNameW(GetModuleHandleW(nullptr), buffer.data(), t.size), t.answer);
    // Reading up to the first terminator also checks where the terminator went. A missing one
    // would run into the sentinels and fail the compare.
    EXPECT_EQ(std::wstring(buffer.data()), path.substr(0, t.written));
    EXPECT_EQ(GetLastError(), t.insufficient ? DWORD{ERROR_INSUFFICIENT_BUFFER} : DWORD{ERROR_SUCCESS});
    for (size_t i = t.size; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], kSentinel) << "written past at " << i;
  }
}

TEST_F(ProgramModuleTest, AnEmptyBufferGetsNothing) {
  wchar_t name[1] = {L'#'};
  // A size of 0 must answer 0 and leave the buffer's only character untouched.
  EXPECT_EQ(GetModuleFileNameW(nullptr, name, 0), 0u);
  EXPECT_EQ(name[0], L'#');
  // A null buffer with a nonzero size is rejected with ERROR_INVALID_PARAMETER.
  EXPECT_EQ(GetModuleFileNameW(nullptr, nullptr, 8), 0u);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
  int notAModule = 0;
  // The address of a local int is no loaded module, so the lookup fails with ERROR_MOD_NOT_FOUND.
  EXPECT_EQ(GetModuleFileNameW(reinterpret_cast<HMODULE>(&notAModule), name, 1), 0u);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_MOD_NOT_FOUND});
}

// Once a host path is set, the program's handle answers that path through both the handle and null
// forms, and the path finds the handle. test_state::reset undoes all of this.
TEST_F(ProgramModuleTest, TheProgramsPathNamesItUntilReset) {
  const std::wstring host = L"C:\\Plot Host\\plothost.exe";
  ASSERT_TRUE(win32_stub::set_program_path(host));
  const HMODULE program = GetModuleHandleW(nullptr);
  wchar_t name[MAX_PATH];
  // The answer excludes the terminator, so it equals the host string's length.
  EXPECT_EQ(GetModuleFileNameW(program, name, MAX_PATH), host.size());
  EXPECT_EQ(name, host);
  EXPECT_EQ(GetModuleFileNameW(nullptr, name, MAX_PATH), host.size());
  EXPECT_EQ(GetModuleHandleW(host.c_str()), program);

  // After the reset the host path no longer resolves, and the program reports its real executable
  // again.
  test_state::reset();
  EXPECT_EQ(GetModuleHandleW(host.c_str()), nullptr);
  EXPECT_EQ(file_name(nullptr), program_file());
}

// Setting module_ as the program's path must not merge it with the program. Loading that file
// gives a separate handle that owns the export and runs its entry point once.
TEST_F(ProgramModuleTest, AModuleLoadedFromTheProgramsPathIsAModuleOfItsOwn) {
  ASSERT_TRUE(win32_stub::set_program_path(module_));
  const HMODULE program = GetModuleHandleW(nullptr);
  const HMODULE module = load(module_);
  ASSERT_NE(module, nullptr);
  EXPECT_NE(module, program);
  EXPECT_EQ(file_name(module), module_);
  // The program's handle does not reach the module's export, even though both now answer the same
  // file name.
  EXPECT_EQ(GetProcAddress(program, "win32_test_module_answer"), nullptr);
  EXPECT_NE(GetProcAddress(module, "win32_test_module_answer"), nullptr);
  // One attach call, made with the module's own handle, is the only entry-point activity the load
  // causes.
  EXPECT_EQ(entry_log::calls(), (std::vector<entry_log::Call>{{"accepting", module, DLL_PROCESS_ATTACH}}));
}

// Loading the real executable's file returns the program's own handle.
TEST_F(ProgramModuleTest, LoadingTheProgramsOwnFileAnswersTheProgramWhichStaysLoaded) {
  const HMODULE program = GetModuleHandleW(nullptr);
  EXPECT_EQ(load(program_file()), program);
  EXPECT_TRUE(FreeLibrary(program));
  // The second FreeLibrary exceeds the one load yet still succeeds, and the handle still resolves
  // afterwards.
  EXPECT_TRUE(FreeLibrary(program)) << "the program is never unloaded";
  EXPECT_EQ(GetModuleHandleW(program_file().c_str()), program);
}

TEST_F(ProgramModuleTest, RefusesARelativeProgramPath) {
  // A relative path and an empty path are both refused by set_program_path.
  EXPECT_FALSE(win32_stub::set_program_path(L"plotters\\zarvo.mdv"));
  EXPECT_FALSE(win32_stub::set_program_path(L""));
  EXPECT_FALSE(win32_stub::link_program_code_as(L"plotters\\zarvo.mdv"));
  // The count argument keeps the embedded '\0' in the string (4 characters), so the refusal covers
  // a path with a null inside it.
  EXPECT_FALSE(win32_stub::link_program_code_as(std::wstring(L"/a\0b", 4)));
  // After all the refusals, the program still reports its real path, so a refused call changes
  // nothing.
  EXPECT_EQ(file_name(nullptr), program_file());
}

// The host's driver folder is the host program's folder + "drv\"; a plug-in lives elsewhere. The
// folder must follow the program even when a plug-in is loaded from another folder.
TEST_F(ProgramModuleTest, TheDriverFolderFollowsTheProgramNotThePlugIn) {
  const std::wstring root = wide(folder_.root());
  // The host program lives under the temporary root, apart from the plug-in that module_ names.
  ASSERT_TRUE(win32_stub::set_program_path(root + L"/host/plothost.exe"));
  const HMODULE plugin = load(module_);
  ASSERT_NE(plugin, nullptr);

  wchar_t program[MAX_PATH];
  ASSERT_GT(GetModuleFileNameW(nullptr, program, MAX_PATH), 0u);
  // _wsplitpath_s gives the drive and the directory with its trailing separator. Here drive + dir
  // is root + "/host/", and appending "drv\" yields the mixed separators expected below.
  wchar_t drive[_MAX_DRIVE], dir[_MAX_DIR];
  ASSERT_EQ(_wsplitpath_s(program, drive, _MAX_DRIVE, dir, _MAX_DIR, nullptr, 0, nullptr, 0), 0);
  std::wstring drivers = std::wstring(drive) + dir + L"drv\\";

  EXPECT_EQ(drivers, root + L"/host/drv\\");
  EXPECT_EQ(file_name(plugin), root + L"/plotters/zarvo.mdv");
  EXPECT_EQ(file_name(GetModuleHandleW(nullptr)), root + L"/host/plothost.exe");
}

// An entry point and resource section that the test program registers for itself, as plug-in
// code linked into a test program does from its static initialisation.
std::vector<std::pair<HINSTANCE, DWORD>> programEntryCalls;
// The value program_entry returns. Its address also serves as the key under which SetUp registers
// the entry point and section, and TearDown drops them.
BOOL programEntryAnswer = TRUE;

// Records each call's handle and reason, so tests can check which module the entry point ran for
// and when.
BOOL program_entry(HINSTANCE instance, DWORD reason, LPVOID) {
  programEntryCalls.emplace_back(instance, reason);
  return programEntryAnswer;
}

// One RT_STRING resource, id 7, holding "from the program", which is 16 characters. That is the 16
// the LoadStringW checks expect.
const section_builder::Bytes kProgramSection =
    section_builder::section({{RT_STRING, 7, section_builder::string_payload(u"from the program")}});

class ProgramCodeTest : public ModuleTest {
 protected:
  // The log and the answer are reset before registering, so every test starts with no calls and an
  // accepting entry point. The written file is plain text, not a module image.
  void SetUp() override {
    ModuleTest::SetUp();
    programEntryCalls.clear();
    programEntryAnswer = TRUE;
    win32_image::register_entry_point(&programEntryAnswer, program_entry);
    win32_image::register_resource_section(&programEntryAnswer, kProgramSection.data(), kProgramSection.size());
    plugin_ = wide(folder_.write("plotters/linked.mdv", "the plug-in's file"));
  }
  // Drops the registrations made under &programEntryAnswer. The same key is used in SetUp and in
  // the test that unregisters early.
  void TearDown() override {
    ModuleTest::TearDown();
    win32_image::unregister_module(&programEntryAnswer);
  }

  // Wide path of the plug-in file written in SetUp, under plotters/linked.mdv.
  std::wstring plugin_;
};

TEST_F(ProgramCodeTest, LoadsAsAModuleOfItsOwnAndRunsTheEntryPointWithItsHandle) {
  const HMODULE program = GetModuleHandleW(nullptr);
  // Links the registered program code to plugin_, so loading that path yields a module carrying
  // it.
  ASSERT_TRUE(win32_stub::link_program_code_as(plugin_));
  const HMODULE plugin = load(plugin_);
  ASSERT_NE(plugin, nullptr);
  EXPECT_NE(plugin, program);
  EXPECT_EQ(file_name(plugin), plugin_);
  // Linking and loading do not change the program's own name.
  EXPECT_EQ(file_name(nullptr), program_file()) << "the program keeps its own path";
  EXPECT_EQ(GetModuleHandleW(plugin_.c_str()), plugin);
  // A second load of the same path returns the same handle and, per the log checked below, runs no
  // second attach.
  EXPECT_EQ(load(plugin_), plugin);

  // Set to refuse before freeing, which shows a refusal at detach does not stop the unload.
  programEntryAnswer = FALSE;
  EXPECT_TRUE(FreeLibrary(plugin));
  EXPECT_TRUE(FreeLibrary(plugin));
  // Two loads and two frees produce just one attach and one detach, both with the plug-in's
  // handle. The detach comes only from the last free.
  EXPECT_EQ(programEntryCalls,
            (std::vector<std::pair<HINSTANCE, DWORD>>{{plugin, DLL_PROCESS_ATTACH}, {plugin, DLL_PROCESS_DETACH}}));
  // Once the last reference is gone, the path no longer resolves.
  EXPECT_EQ(GetModuleHandleW(plugin_.c_str()), nullptr);
}

TEST_F(ProgramCodeTest, AnEntryPointThatRefusesFailsTheLoad) {
  ASSERT_TRUE(win32_stub::link_program_code_as(plugin_));
  programEntryAnswer = FALSE;
  // A FALSE answer to the attach fails the load with ERROR_DLL_INIT_FAILED.
  EXPECT_EQ(load(plugin_), nullptr);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_DLL_INIT_FAILED});
  // Only the refused attach is logged; no detach follows a failed load.
  EXPECT_EQ(programEntryCalls.size(), 1u);
  EXPECT_EQ(GetModuleHandleW(plugin_.c_str()), nullptr);
  wchar_t text[32];
  // String 7 is found through the program again, so the failed load handed the registrations back.
  EXPECT_EQ(LoadStringW(nullptr, 7, text, 32), 16) << "the registrations went back to the program";
}

TEST_F(ProgramCodeTest, TheModuleHoldsTheProgramCodesResourcesWhileLoaded) {
  ASSERT_TRUE(win32_stub::link_program_code_as(plugin_));
  const HMODULE plugin = load(plugin_);
  ASSERT_NE(plugin, nullptr);
  wchar_t text[32];
  // While loaded, the plug-in's handle finds string 7, all 16 characters.
  EXPECT_EQ(LoadStringW(plugin, 7, text, 32), 16);
  EXPECT_STREQ(text, L"from the program");
  // The null handle finds nothing now, because the resources moved to the module.
  EXPECT_EQ(LoadStringW(nullptr, 7, text, 32), 0) << "the program's code is the module's now";

  EXPECT_TRUE(FreeLibrary(plugin));
  // Freeing the module returns string 7 to the program.
  EXPECT_EQ(LoadStringW(nullptr, 7, text, 32), 16);
}

TEST_F(ProgramCodeTest, IsOneModuleUnderEveryLinkedPath) {
  ASSERT_TRUE(win32_stub::link_program_code_as(plugin_));
  const HMODULE plugin = load(plugin_);
  ASSERT_NE(plugin, nullptr);
  const std::wstring other = wide(folder_.write("elsewhere/other.mdv", "x"));
  // A second file linked to the same code is loaded while the first is still in.
  ASSERT_TRUE(win32_stub::link_program_code_as(other));
  // Loading the second path returns the existing module, so the attach does not run again and the
  // module keeps its first name.
  EXPECT_EQ(load(other), plugin);
  EXPECT_EQ(programEntryCalls.size(), 1u);
  EXPECT_EQ(file_name(plugin), plugin_);
}

TEST_F(ProgramCodeTest, NeedsItsFileAndIsForgottenByReset) {
  const std::wstring missing = wide(folder_.path("plotters/missing.mdv"));
  ASSERT_TRUE(win32_stub::link_program_code_as(missing));
  // A linked path whose file does not exist fails with ERROR_MOD_NOT_FOUND.
  EXPECT_EQ(load(missing), nullptr);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_MOD_NOT_FOUND});

  ASSERT_TRUE(win32_stub::link_program_code_as(plugin_));
  // The reset forgets the link, so plugin_ is then just a text file that cannot load.
  test_state::reset();
  EXPECT_EQ(load(plugin_), nullptr) << "an ordinary file that is no module";
  // Neither failed load reached the entry point.
  EXPECT_TRUE(programEntryCalls.empty());
}

TEST_F(ProgramCodeTest, RegistrationsFromTheProgramAttachToItAtOnce) {
  wchar_t text[32];
  // Right after registration, with nothing linked, string 7 is served by the program through both
  // the null handle and its own handle.
  EXPECT_EQ(LoadStringW(nullptr, 7, text, 32), 16);
  EXPECT_STREQ(text, L"from the program");
  EXPECT_EQ(LoadStringW(GetModuleHandleW(nullptr), 7, text, 32), 16);

  // After unregistering, the link still lets plugin_ load, but no entry point runs and the program
  // no longer has string 7.
  win32_image::unregister_module(&programEntryAnswer);
  ASSERT_TRUE(win32_stub::link_program_code_as(plugin_));
  EXPECT_NE(load(plugin_), nullptr);
  EXPECT_TRUE(programEntryCalls.empty());
  EXPECT_EQ(LoadStringW(nullptr, 7, text, 32), 0);
}

}  // namespace

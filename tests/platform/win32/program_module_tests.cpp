// The program as a module: its file name, the truncation rule of GetModuleFileNameW, standing in
// for a plug-in module at another path, and its registered entry point.
#include <win32_image.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "module_test.h"
#include "section_builder.h"

namespace {

using ProgramModuleTest = ModuleTest;

std::wstring program_file() { return wide(std::filesystem::read_symlink("/proc/self/exe")); }

TEST_F(ProgramModuleTest, NullNamesTheProgramAndItsFile) {
  const HMODULE program = GetModuleHandleW(nullptr);
  ASSERT_NE(program, nullptr);
  wchar_t name[4096];
  const DWORD length = GetModuleFileNameW(nullptr, name, 4096);
  EXPECT_EQ(std::wstring(name, length), program_file());
  EXPECT_EQ(GetModuleFileNameW(program, name, 4096), length);
  EXPECT_EQ(GetModuleHandleW(program_file().c_str()), program);
}

// A 64-character buffer: a 63-character name fits with its terminator, a 64-character one is cut.
struct Truncation {
  size_t pathLength;
  DWORD size;
  DWORD answer;
  size_t written;  // characters before the terminator
  bool insufficient;
};

constexpr Truncation kTruncations[] = {
    {62, 64, 62, 62, false}, {63, 64, 63, 63, false}, {64, 64, 64, 63, true}, {65, 64, 64, 63, true},
    {1, 2, 1, 1, false},     {1, 1, 1, 0, true},      {200, 1, 1, 0, true},
};

TEST_F(ProgramModuleTest, NamesThatDoNotFitAreCutAndAnswerTheBufferSize) {
  constexpr wchar_t kSentinel = 0x7777;
  for (const Truncation& t : kTruncations) {
    SCOPED_TRACE(testing::Message() << t.pathLength << " characters in " << t.size);
    const std::wstring path = L"/" + std::wstring(t.pathLength - 1, L'p');
    ASSERT_TRUE(win32_stub::adopt_program_as(path));
    std::vector<wchar_t> buffer(t.size + 4, kSentinel);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetModuleFileNameW(GetModuleHandleW(nullptr), buffer.data(), t.size), t.answer);
    EXPECT_EQ(std::wstring(buffer.data()), path.substr(0, t.written));
    EXPECT_EQ(GetLastError(), t.insufficient ? DWORD{ERROR_INSUFFICIENT_BUFFER} : DWORD{ERROR_SUCCESS});
    for (size_t i = t.size; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], kSentinel) << "written past at " << i;
  }
}

TEST_F(ProgramModuleTest, AnEmptyBufferGetsNothing) {
  wchar_t name[1] = {L'#'};
  EXPECT_EQ(GetModuleFileNameW(nullptr, name, 0), 0u);
  EXPECT_EQ(name[0], L'#');
  EXPECT_EQ(GetModuleFileNameW(nullptr, nullptr, 8), 0u);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
  int notAModule = 0;
  EXPECT_EQ(GetModuleFileNameW(reinterpret_cast<HMODULE>(&notAModule), name, 1), 0u);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_MOD_NOT_FOUND});
}

TEST_F(ProgramModuleTest, TheProgramStandsForAPlugInModuleUntilReset) {
  const std::wstring plugin = L"C:\\Plot Host\\plotters\\zarvo_lx9r_en15_32_12.mdv";
  ASSERT_TRUE(win32_stub::adopt_program_as(plugin));
  const HMODULE program = GetModuleHandleW(nullptr);
  wchar_t name[MAX_PATH];
  EXPECT_EQ(GetModuleFileNameW(program, name, MAX_PATH), plugin.size());
  EXPECT_EQ(name, plugin);
  EXPECT_EQ(GetModuleFileNameW(nullptr, name, MAX_PATH), plugin.size());
  EXPECT_EQ(GetModuleHandleW(plugin.c_str()), program);

  win32_stub::reset();
  EXPECT_EQ(GetModuleHandleW(plugin.c_str()), nullptr);
  const DWORD length = GetModuleFileNameW(nullptr, name, MAX_PATH);
  EXPECT_EQ(std::wstring(name, length), program_file());
}

TEST_F(ProgramModuleTest, LoadingTheAdoptedPathAnswersTheProgram) {
  const std::wstring stand_in = wide(folder_.write("plotters/adopted.mdv", "x"));
  ASSERT_TRUE(win32_stub::adopt_program_as(stand_in));
  const HMODULE program = GetModuleHandleW(nullptr);
  EXPECT_EQ(load(stand_in), program);
  EXPECT_TRUE(FreeLibrary(program));
  EXPECT_TRUE(FreeLibrary(program)) << "the program is never unloaded";
  EXPECT_EQ(GetModuleHandleW(stand_in.c_str()), program);
}

TEST_F(ProgramModuleTest, RefusesToAdoptARelativePath) {
  EXPECT_FALSE(win32_stub::adopt_program_as(L"plotters\\zarvo.mdv"));
  EXPECT_FALSE(win32_stub::adopt_program_as(L""));
  wchar_t name[4096];
  const DWORD length = GetModuleFileNameW(nullptr, name, 4096);
  EXPECT_EQ(std::wstring(name, length), program_file());
}

// An entry point and resource section that the test program registers for itself, as plug-in
// code linked into a test program does from its static initialisation.
std::vector<std::pair<HINSTANCE, DWORD>> programEntryCalls;
BOOL programEntryAnswer = TRUE;

BOOL program_entry(HINSTANCE instance, DWORD reason, LPVOID) {
  programEntryCalls.emplace_back(instance, reason);
  return programEntryAnswer;
}

const section_builder::Bytes kProgramSection =
    section_builder::section({{RT_STRING, 7, section_builder::string_payload(u"from the program")}});

class ProgramEntryTest : public Win32Test {
 protected:
  void SetUp() override {
    Win32Test::SetUp();
    programEntryCalls.clear();
    programEntryAnswer = TRUE;
    win32_image::register_entry_point(&programEntryAnswer, program_entry);
    win32_image::register_resource_section(&programEntryAnswer, kProgramSection.data(), kProgramSection.size());
  }
  void TearDown() override {
    win32_image::unregister_module(&programEntryAnswer);
    Win32Test::TearDown();
  }
};

TEST_F(ProgramEntryTest, RunsTheProgramsEntryPointAndAnswersWhatItAnswered) {
  const HMODULE program = GetModuleHandleW(nullptr);
  EXPECT_EQ(win32_stub::run_program_entry(DLL_PROCESS_ATTACH), TRUE);
  programEntryAnswer = FALSE;
  EXPECT_EQ(win32_stub::run_program_entry(DLL_PROCESS_DETACH), FALSE);
  EXPECT_EQ(programEntryCalls,
            (std::vector<std::pair<HINSTANCE, DWORD>>{{program, DLL_PROCESS_ATTACH}, {program, DLL_PROCESS_DETACH}}));
}

TEST_F(ProgramEntryTest, RegistrationsFromTheProgramAttachToItAtOnce) {
  wchar_t text[32];
  EXPECT_EQ(LoadStringW(nullptr, 7, text, 32), 16);
  EXPECT_STREQ(text, L"from the program");
  EXPECT_EQ(LoadStringW(GetModuleHandleW(nullptr), 7, text, 32), 16);

  win32_image::unregister_module(&programEntryAnswer);
  EXPECT_EQ(win32_stub::run_program_entry(DLL_PROCESS_ATTACH), FALSE);
  EXPECT_TRUE(programEntryCalls.empty());
  EXPECT_EQ(LoadStringW(nullptr, 7, text, 32), 0);
}

}  // namespace

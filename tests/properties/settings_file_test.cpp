// Where the advanced definitions file lives, reading it whole and bounded, and rewriting it in one
// step so that a failed write never leaves it empty or cut. Each test has its own folder.
#include "properties/settings_file.h"

#include <gtest/gtest.h>
#include <test_state/test_state.h>
#include <win32_stub/state.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/test_support/temp_layout.h"
#include "properties/settings_text.h"

namespace {

class SettingsFileTest : public ::testing::Test {
 protected:
  // The test resets the stubs' shared state, points TMPDIR at this test's own folder and records
  // the open handle count. TearDown compares that count to catch a leaked handle, then clears the
  // process-wide SettingsFolder and SettingsFilePath so the next test locates the file afresh.
  void SetUp() override {
    test_state::reset();
    setenv("TMPDIR", layout.root().c_str(), 1);
    handles = win32_stub::open_file_handles();
  }
  void TearDown() override {
    EXPECT_EQ(win32_stub::open_file_handles(), handles) << "a file was left open";
    unsetenv("TMPDIR");
    SettingsFolder.clear();
    SettingsFilePath.clear();
    test_state::reset();
  }

  std::string content(const std::string& relative) const {
    return file_bytes(layout.path(relative));
  }
  bool exists(const std::string& relative) const {
    // symlink_status makes a link at the name count as existing even when its target is missing.
    return std::filesystem::exists(std::filesystem::symlink_status(layout.path(relative)));
  }
  // The layout's root as this platform shows an OS folder without a drive: "\" for each "/".
  std::wstring root_folder() const {
    std::wstring folder = layout.wide("");
    for (wchar_t& c : folder) c = c == L'/' ? L'\\' : c;
    // A trailing backslash is added when missing, because the located folder is expected to end in
    // one.
    if (folder.back() != L'\\') folder += L'\\';
    return folder;
  }

  TempLayout layout;
  long handles = 0;
};

TEST_F(SettingsFileTest, Host12KeepsItInTheTemporaryFolder) {
  ASSERT_TRUE(LocateSettingsFile(HostVersion{12, 0}, nullptr));
  EXPECT_EQ(SettingsFolder, root_folder());
  EXPECT_EQ(SettingsFilePath, root_folder() + L"zarvo9r.px_");

  // After drive T is mapped to the layout root, the same folder is shown as "T:\" and the path
  // uses the drive letter.
  ASSERT_TRUE(win32_stub::set_drive_root(L'T', layout.root().string()));
  ASSERT_TRUE(LocateSettingsFile(HostVersion{12, 0}, nullptr));
  EXPECT_EQ(SettingsFilePath, L"T:\\zarvo9r.px_");
}

TEST_F(SettingsFileTest, Hosts10And11KeepItBesideThePlugIn) {
  ASSERT_TRUE(win32_stub::set_program_path(layout.wide("plotters/zarvo_lx9r_en15_32_11.mdv")));
  // Minor version 1 changes nothing: hosts 10 and 11 both use the folder of the set program path
  // and keep its trailing separator.
  for (HostVersion host : {HostVersion{10, 0}, HostVersion{11, 1}}) {
    ASSERT_TRUE(LocateSettingsFile(host, nullptr));
    EXPECT_EQ(SettingsFolder, layout.wide("plotters/"));
    EXPECT_EQ(SettingsFilePath, layout.wide("plotters/zarvo9r.px_"));
  }
}

TEST_F(SettingsFileTest, AFolderThatDoesNotFitLeavesBothEmpty) {
  setenv("TMPDIR", ("/" + std::string(1013, 'd')).c_str(), 1);  // "\ddd...\zarvo9r.px_" of 1026
  // On failure both globals end empty rather than holding part of a path.
  EXPECT_FALSE(LocateSettingsFile(HostVersion{12, 0}, nullptr));
  EXPECT_EQ(SettingsFolder, L"");
  EXPECT_EQ(SettingsFilePath, L"");

  ASSERT_TRUE(win32_stub::set_program_path(L"/" + std::wstring(256, L'p') + L"/plug.mdv"));
  EXPECT_FALSE(LocateSettingsFile(HostVersion{11, 0}, nullptr));
  EXPECT_EQ(SettingsFilePath, L"");
}

TEST_F(SettingsFileTest, ReadsTheWholeTextUpToAZeroByte) {
  // A missing file gives no value, while an empty file gives an empty string, so the two stay
  // distinct.
  EXPECT_FALSE(ReadSettingsFile(layout.wide("zarvo9r.px_").c_str()).has_value()) << "missing: absent";
  layout.write("zarvo9r.px_", std::string("<zarvo>\r\n</zarvo>\0tail", 23));
  EXPECT_EQ(ReadSettingsFile(layout.wide("zarvo9r.px_").c_str()), std::string("<zarvo>\r\n</zarvo>"));
  layout.write("empty.px_", "");
  EXPECT_EQ(ReadSettingsFile(layout.wide("empty.px_").c_str()), std::string());
}

TEST_F(SettingsFileTest, AHugeFileIsReadOnlyToTheLimitAndIsInvalid) {
  const std::string valid = DefaultSettingsText();
  layout.write("huge.px_", valid + std::string(4 << 20, ' '));
  const std::optional<std::string> text = ReadSettingsFile(layout.wide("huge.px_").c_str());
  ASSERT_TRUE(text.has_value());
  // A read stops at 34816 bytes, and text of that full length fails validation. The same valid
  // text padded to a total of 34815 bytes passes.
  EXPECT_EQ(text->size(), 34816u);
  EXPECT_EQ(ValidateSettingsText(*text), 0);

  layout.write("fits.px_", valid + std::string(34815 - valid.size(), ' '));
  EXPECT_EQ(ValidateSettingsText(*ReadSettingsFile(layout.wide("fits.px_").c_str())), 1);
}

TEST_F(SettingsFileTest, WritesAndReplacesInOneStep) {
  const std::wstring path = layout.wide("zarvo9r.px_");
  ASSERT_TRUE(WriteSettingsFile(path.c_str(), "first"));
  EXPECT_EQ(content("zarvo9r.px_"), "first");
  ASSERT_TRUE(WriteSettingsFile(path.c_str(), "second, longer"));
  EXPECT_EQ(content("zarvo9r.px_"), "second, longer");
  // No ".new" file is left behind after a successful write.
  EXPECT_FALSE(exists("zarvo9r.px_.new"));
}

TEST_F(SettingsFileTest, AFailedRewriteLeavesTheOldFile) {
  const std::wstring path = layout.wide("zarvo9r.px_");
  struct Case {
    const char* name;
    const char* operation;
    long code;
  } cases[] = {
      {"short write", win32_stub::kWriteFile, 3},
      {"nothing written", win32_stub::kWriteFile, 0},
      {"new file not made", win32_stub::kCreateFileW, 0},
      {"rename refused", win32_stub::kMoveFileExW, 0},
  };
  for (const Case& c : cases) {
    layout.write("zarvo9r.px_", "old content");
    {
      // Each case makes the named stub operation fail once with its code. A "short write" reports
      // 3 bytes of the 11. The Failure's scope ends before the checks, so reading the file back is
      // unaffected.
      test_state::Failure failure(c.operation, test_state::once(1, c.code));
      EXPECT_FALSE(WriteSettingsFile(path.c_str(), "new content")) << c.name;
    }
    EXPECT_EQ(content("zarvo9r.px_"), "old content") << c.name;
    EXPECT_FALSE(exists("zarvo9r.px_.new")) << c.name;
  }
}

TEST_F(SettingsFileTest, ALinkLeftAtTheNewNameIsNeverFollowed) {
  layout.write("victim", "keep me");
  // A link already at the ".new" name points at another file. The write must still succeed and
  // leave the link's target with its bytes unchanged.
  std::filesystem::create_symlink(layout.path("victim"), layout.path("zarvo9r.px_.new"));
  ASSERT_TRUE(WriteSettingsFile(layout.wide("zarvo9r.px_").c_str(), "settings"));
  EXPECT_EQ(content("victim"), "keep me");
  EXPECT_EQ(content("zarvo9r.px_"), "settings");
}

}  // namespace

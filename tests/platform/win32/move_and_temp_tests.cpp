// MoveFileExW (rename in one step, with and without replacing) and GetTempPathW (TMPDIR, else
// /tmp, shown through the drive mapping).
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <win32_stub/state.h>

#include "host/test_support/temp_layout.h"
#include "win32_test.h"

namespace {

class MoveFileTest : public Win32Test {
 protected:
  // content reads a file of this test's layout back as bytes, to check which data ended up where
  // after a move.
  std::string content(const std::string& relative) const {
    return file_bytes(layout.path(relative));
  }
  TempLayout layout;
};

TEST_F(MoveFileTest, RenamesReplacingOnlyWhenAsked) {
  layout.write("new.txt", "new");
  layout.write("old.txt", "old");
  // Without MOVEFILE_REPLACE_EXISTING, an existing target makes the move fail with
  // ERROR_ALREADY_EXISTS and leaves the target's content as it was.
  EXPECT_FALSE(MoveFileExW(layout.wide("new.txt").c_str(), layout.wide("old.txt").c_str(), 0));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_ALREADY_EXISTS});
  EXPECT_EQ(content("old.txt"), "old");

  EXPECT_TRUE(MoveFileExW(layout.wide("new.txt").c_str(), layout.wide("old.txt").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(content("old.txt"), "new");
  EXPECT_FALSE(std::filesystem::exists(layout.path("new.txt")));

  // With no target present, a flag of 0 is enough to rename.
  EXPECT_TRUE(MoveFileExW(layout.wide("old.txt").c_str(), layout.wide("other.txt").c_str(), 0));
  EXPECT_EQ(content("other.txt"), "new");
}

TEST_F(MoveFileTest, RefusesMissingFilesFoldersFlagsAndInjectedFailures) {
  layout.write("a.txt", "a");
  std::filesystem::create_directories(layout.path("folder"));
  struct Case {
    const char* name;
    std::string from;
    std::string to;
    DWORD flags;
    DWORD error;
  } cases[] = {
      {"missing", "none.txt", "b.txt", MOVEFILE_REPLACE_EXISTING, ERROR_FILE_NOT_FOUND},
      {"folder moved", "folder", "b", MOVEFILE_REPLACE_EXISTING, ERROR_ACCESS_DENIED},
      {"over a folder", "a.txt", "folder", MOVEFILE_REPLACE_EXISTING, ERROR_ACCESS_DENIED},
      {"unknown flag", "a.txt", "b.txt", 0x8u, ERROR_INVALID_PARAMETER},
  };
  // A source that is a folder, or a target that is one, gives ERROR_ACCESS_DENIED. A flag outside
  // those the stub accepts, 0x8 here, gives ERROR_INVALID_PARAMETER.
  for (const Case& c : cases) {
    EXPECT_FALSE(MoveFileExW(layout.wide(c.from).c_str(), layout.wide(c.to).c_str(), c.flags)) << c.name;
    EXPECT_EQ(GetLastError(), c.error) << c.name;
  }
  // The injected failure hits the first move whose path matches a.txt with ERROR_DISK_FULL, and
  // a.txt keeps its content.
  test_state::Failure failure(win32_stub::kMoveFileExW, test_state::once(1, ERROR_DISK_FULL, L"a.txt"));
  EXPECT_FALSE(MoveFileExW(layout.wide("a.txt").c_str(), layout.wide("b.txt").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_DISK_FULL});
  EXPECT_EQ(content("a.txt"), "a");
}

class TempPathTest : public Win32Test {
 protected:
  void TearDown() override {
    // Leaves TMPDIR unset, whatever it held before, so later tests see the /tmp default.
    unsetenv("TMPDIR");
    Win32Test::TearDown();
  }
  static std::wstring temp_path() {
    wchar_t buffer[512];
    const DWORD length = GetTempPathW(512, buffer);
    // A length of 0 means failure, and one of 512 or more is the size needed. Both become a marker
    // that matches no expected path.
    return length == 0 || length >= 512 ? L"(failed)" : std::wstring(buffer, length);
  }
};

TEST_F(TempPathTest, FollowsTmpdirElseTmp) {
  struct Case {
    const char* tmpdir;  // null: unset
    const wchar_t* path;
  } cases[] = {
      {nullptr, L"\\tmp\\"},          {"/var/scratch", L"\\var\\scratch\\"}, {"/var/scratch//", L"\\var\\scratch\\"},
      {"relative/dir", L"\\tmp\\"},   {"", L"\\tmp\\"},                       {"/", L"\\"},
  };
  // Only an absolute TMPDIR counts; a relative or empty one falls back to /tmp. The folder comes
  // back with backslashes, repeated trailing slashes collapse into one, and without a drive
  // mapping it has no letter.
  for (const Case& c : cases) {
    if (c.tmpdir != nullptr) {
      setenv("TMPDIR", c.tmpdir, 1);
    } else {
      unsetenv("TMPDIR");
    }
    EXPECT_EQ(temp_path(), c.path) << (c.tmpdir != nullptr ? c.tmpdir : "(unset)");
  }
}

TEST_F(TempPathTest, ShowsTheFolderUnderTheDriveThatHoldsIt) {
  setenv("TMPDIR", "/var/scratch/user", 1);
  ASSERT_TRUE(win32_stub::set_drive_root(L'C', "/var/scr"));
  ASSERT_TRUE(win32_stub::set_drive_root(L'D', "/var/scratch/"));
  ASSERT_TRUE(win32_stub::set_drive_root(L'E', "/var"));
  EXPECT_EQ(temp_path(), L"D:\\user\\") << "the longest root that holds it, at a folder boundary";
}

TEST_F(TempPathTest, ASmallBufferGetsTheSizeNeeded) {
  setenv("TMPDIR", "/var/scratch", 1);
  wchar_t buffer[14] = L"untouched";
  EXPECT_EQ(GetTempPathW(13, buffer), 14u) << "\\var\\scratch\\ and its terminator";
  EXPECT_EQ(std::wstring(buffer), L"untouched");
  EXPECT_EQ(GetTempPathW(14, buffer), 13u);
  EXPECT_EQ(std::wstring(buffer), L"\\var\\scratch\\");
}

}  // namespace

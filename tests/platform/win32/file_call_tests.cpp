// File calls on real files: creating, reading, writing, moving the position, closing and
// removing, relative names under the current folder, links, and injected failures.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <win32_stub/state.h>

#include "host/test_support/temp_layout.h"
#include "win32_test.h"

namespace {

// Records the count of open file handles in SetUp. TearDown requires the same count again, so any
// test that leaves a handle open fails.
class FileCallTest : public Win32Test {
 protected:
  void SetUp() override {
    Win32Test::SetUp();
    handles = win32_stub::open_file_handles();
  }
  void TearDown() override {
    EXPECT_EQ(win32_stub::open_file_handles(), handles) << "a test left a file open";
    Win32Test::TearDown();
  }

  // Both share modes are requested, so opening the same file a second time is never refused
  // because of sharing.
  HANDLE create(const std::wstring& path, DWORD disposition, DWORD access = GENERIC_READ | GENERIC_WRITE) {
    return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  }

  static std::string content(const std::filesystem::path& path) {
    return file_bytes(path);
  }

  // Each test gets its own temporary folder. wide() and path() name places inside it.
  TempLayout layout;
  long handles = 0;
};

TEST_F(FileCallTest, WritesReadsBackAndMovesThePosition) {
  const HANDLE file = create(layout.wide("spool.bin"), CREATE_NEW);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(win32_stub::open_file_handles(), handles + 1);
  DWORD count = 0;
  ASSERT_TRUE(WriteFile(file, "abcdefgh", 8, &count, nullptr));
  EXPECT_EQ(count, 8u);

  LONG high = 0;
  // A zero high part is passed in, so the call returns the low part of the new position: 2.
  EXPECT_EQ(SetFilePointer(file, 2, &high, FILE_BEGIN), 2u);
  char text[8] = {};
  // Reading three bytes from position 2 gives "cde" and leaves the position at 5.
  ASSERT_TRUE(ReadFile(file, text, 3, &count, nullptr));
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(std::string(text, 3), "cde");
  // The position moves from 5 by -1 to 4. The next call moves from the end of the 8-byte file by
  // -2, giving 6.
  EXPECT_EQ(SetFilePointer(file, -1, nullptr, FILE_CURRENT), 4u);
  EXPECT_EQ(SetFilePointer(file, -2, nullptr, FILE_END), 6u);
  ASSERT_TRUE(ReadFile(file, text, 8, &count, nullptr));
  EXPECT_EQ(std::string(text, count), "gh") << "a read stops at the end of the file";
  // At the end of the file, a read still succeeds but reports 0 bytes.
  ASSERT_TRUE(ReadFile(file, text, 8, &count, nullptr));
  EXPECT_EQ(count, 0u);
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_EQ(content(layout.path("spool.bin")), "abcdefgh");
}

TEST_F(FileCallTest, CreationDispositionsReplaceRefuseOrOpen) {
  layout.write("old.bin", "old content");
  struct Case {
    const char* name;
    DWORD disposition;
    bool opens;
    DWORD error;
    const char* left;
  } cases[] = {
      {"create new over a file", CREATE_NEW, false, ERROR_FILE_EXISTS, "old content"},
      {"open existing", OPEN_EXISTING, true, ERROR_SUCCESS, "old content"},
      {"create always", CREATE_ALWAYS, true, ERROR_SUCCESS, ""},
  };
  // All cases open the same file in order. CREATE_ALWAYS comes last because it empties the file,
  // and the two earlier cases need to see "old content".
  for (const Case& c : cases) {
    const HANDLE file = create(layout.wide("old.bin"), c.disposition);
    EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opens) << c.name;
    EXPECT_EQ(GetLastError(), c.error) << c.name;
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    EXPECT_EQ(content(layout.path("old.bin")), c.left) << c.name;
  }
  EXPECT_EQ(create(layout.wide("absent.bin"), OPEN_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(FileCallTest, RefusesFoldersBadNamesAndBadArguments) {
  layout.write("dir/file.txt", "x");
  struct Case {
    const char* name;
    std::wstring path;
    DWORD access;
    DWORD disposition;
    DWORD error;
  } cases[] = {
      {"a folder", layout.wide("dir"), GENERIC_READ, OPEN_EXISTING, ERROR_ACCESS_DENIED},
      {"a device", L"/dev/null", GENERIC_READ, OPEN_EXISTING, ERROR_ACCESS_DENIED},
      {"drive-relative", L"C:file.txt", GENERIC_READ, OPEN_EXISTING, ERROR_INVALID_NAME},
      {"empty", L"", GENERIC_READ, OPEN_EXISTING, ERROR_INVALID_NAME},
      {"no access", layout.wide("dir/file.txt"), 0, OPEN_EXISTING, ERROR_INVALID_PARAMETER},
      {"emptying read-only", layout.wide("dir/file.txt"), GENERIC_READ, CREATE_ALWAYS, ERROR_INVALID_PARAMETER},
      {"unknown disposition", layout.wide("dir/file.txt"), GENERIC_READ, 9, ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : cases) {
    // Each refused call must fail with its own error code, and none may create or empty a file.
    EXPECT_EQ(create(c.path, c.disposition, c.access), INVALID_HANDLE_VALUE) << c.name;
    EXPECT_EQ(GetLastError(), c.error) << c.name;
  }
  EXPECT_EQ(CreateFileW(nullptr, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  // The read-only CREATE_ALWAYS case was refused before it could empty the file.
  std::ifstream kept(layout.path("dir/file.txt"));
  EXPECT_EQ(kept.get(), 'x') << "a refused call empties nothing";
}

TEST_F(FileCallTest, HandlesAreCheckedAndNeverReused) {
  const HANDLE first = create(layout.wide("a.bin"), CREATE_NEW);
  ASSERT_NE(first, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(CloseHandle(first));
  // The handle of the closed file is not handed out again to the next open.
  const HANDLE second = create(layout.wide("b.bin"), CREATE_NEW);
  ASSERT_NE(second, INVALID_HANDLE_VALUE);
  EXPECT_NE(second, first);

  // count starts at 7, so the check can see that a failed read sets it to 0.
  DWORD count = 7;
  char byte = 0;
  // A closed handle, INVALID_HANDLE_VALUE and a null handle must all be refused by each file call.
  for (HANDLE stale : {first, INVALID_HANDLE_VALUE, static_cast<HANDLE>(nullptr)}) {
    EXPECT_FALSE(ReadFile(stale, &byte, 1, &count, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(count, 0u);
    EXPECT_FALSE(WriteFile(stale, &byte, 1, &count, nullptr));
    EXPECT_EQ(SetFilePointer(stale, 0, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    EXPECT_FALSE(CloseHandle(stale));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  }
  EXPECT_TRUE(CloseHandle(second));
}

TEST_F(FileCallTest, AccessIsKeptToWhatWasAsked) {
  layout.write("data.bin", "abc");
  const HANDLE reader = create(layout.wide("data.bin"), OPEN_EXISTING, GENERIC_READ);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  DWORD count = 0;
  EXPECT_FALSE(WriteFile(reader, "x", 1, &count, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  CloseHandle(reader);
  const HANDLE writer = create(layout.wide("data.bin"), OPEN_EXISTING, GENERIC_WRITE);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  char byte = 0;
  EXPECT_FALSE(ReadFile(writer, &byte, 1, &count, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  // A null buffer is refused with ERROR_INVALID_PARAMETER, as is a null count pointer when no
  // OVERLAPPED is given.
  EXPECT_FALSE(ReadFile(writer, nullptr, 1, &count, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_FALSE(WriteFile(writer, "x", 1, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  CloseHandle(writer);
  // None of the refused writes may reach the file.
  EXPECT_EQ(content(layout.path("data.bin")), "abc");
}

TEST_F(FileCallTest, PositionsBeyondThirtyTwoBitsNeedTheHighPart) {
  const HANDLE file = create(layout.wide("pos.bin"), CREATE_NEW);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  LONG high = 1;
  EXPECT_EQ(SetFilePointer(file, 16, &high, FILE_BEGIN), 16u);  // 2^32 + 16
  EXPECT_EQ(high, 1);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  high = 0;
  // Moving by 0 from the current position reads the position back, split into low 16 and high 1.
  EXPECT_EQ(SetFilePointer(file, 0, &high, FILE_CURRENT), 16u);
  EXPECT_EQ(high, 1);
  // Without a high-part pointer, a position beyond 32 bits cannot be reported, so the call fails.
  EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  // An absolute position before the start of the file is refused with ERROR_NEGATIVE_SEEK.
  EXPECT_EQ(SetFilePointer(file, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
  // 7 is not one of the three move methods, so the call is refused.
  EXPECT_EQ(SetFilePointer(file, 0, nullptr, 7), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  CloseHandle(file);
  EXPECT_EQ(std::filesystem::file_size(layout.path("pos.bin")), 0u) << "moving writes nothing";
}

TEST_F(FileCallTest, RelativeNamesLieInTheCurrentFolder) {
  ASSERT_TRUE(win32_stub::set_current_folder(layout.wide("cwd")));
  std::filesystem::create_directories(layout.path("cwd/sub"));
  // A backslash in a relative name separates folders, so the second name lands in cwd/sub.
  for (const wchar_t* name : {L"zarvo.cpy", L"sub\\other.bin"}) {
    const HANDLE file = create(name, CREATE_NEW);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << std::string(name, name + std::wcslen(name));
    CloseHandle(file);
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(layout.path("cwd/zarvo.cpy")));
  EXPECT_TRUE(std::filesystem::is_regular_file(layout.path("cwd/sub/other.bin")));
  EXPECT_TRUE(DeleteFileW(L"zarvo.cpy"));
  EXPECT_FALSE(std::filesystem::exists(layout.path("cwd/zarvo.cpy")));
  // Only absolute folders can become the current folder.
  EXPECT_FALSE(win32_stub::set_current_folder(L"relative\\folder"));
}

TEST_F(FileCallTest, AResetGivesTheWorkingFolderBack) {
  // The layout's own root is made the current folder, so the reset below has something to undo.
  ASSERT_TRUE(win32_stub::set_current_folder(layout.wide("")));
  test_state::reset();
  const std::filesystem::path working = std::filesystem::current_path();
  // This check proves the reset actually moved the current folder away from the layout.
  ASSERT_NE(working, layout.root());
  const std::string name = "lx9r-current-folder-probe.bin";
  const std::wstring wideName(name.begin(), name.end());
  // Removing any leftover first keeps CREATE_NEW from failing on a file that an earlier run left
  // behind.
  std::filesystem::remove(working / name);
  const HANDLE file = create(wideName, CREATE_NEW);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  EXPECT_TRUE(std::filesystem::exists(working / name));
  EXPECT_TRUE(DeleteFileW(wideName.c_str()));
}

// An exclusive creation never goes through a link at the name, and removing the name removes the
// link itself: what it points to stays as it was.
TEST_F(FileCallTest, LinksAtTheNameAreNeverFollowed) {
  layout.write("victim.txt", "keep me");
  std::filesystem::create_symlink(layout.path("victim.txt"), layout.path("planted"));
  std::filesystem::create_symlink(layout.path("nowhere.txt"), layout.path("dangling"));
  for (const char* name : {"planted", "dangling"}) {
    // CREATE_NEW treats a link at the name as an existing file, even a dangling one, and never
    // creates its target.
    EXPECT_EQ(create(layout.wide(name), CREATE_NEW), INVALID_HANDLE_VALUE) << name;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS)) << name;
    EXPECT_TRUE(DeleteFileW(layout.wide(name).c_str())) << name;
    EXPECT_FALSE(std::filesystem::is_symlink(layout.path(name))) << name;
  }
  // The dangling link's target was never created.
  EXPECT_FALSE(std::filesystem::exists(layout.path("nowhere.txt")));
  EXPECT_EQ(content(layout.path("victim.txt")), "keep me");
}

TEST_F(FileCallTest, DeletingMissingFilesAndFoldersFails) {
  std::filesystem::create_directories(layout.path("dir"));
  EXPECT_FALSE(DeleteFileW(layout.wide("absent").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(DeleteFileW(layout.wide("dir").c_str()));
  // Deleting a folder is refused with ERROR_ACCESS_DENIED, and the folder stays.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(std::filesystem::is_directory(layout.path("dir")));
  EXPECT_FALSE(DeleteFileW(nullptr));
}

TEST_F(FileCallTest, InjectedOpenAndDeleteFailuresTouchNothing) {
  layout.write("stale.bin", "stale");
  {
    // The failure is tied to the name new.bin. Creating other.bin must still succeed, and the
    // failure ends with the block.
    test_state::Failure refused(win32_stub::kCreateFileW, test_state::once(1, ERROR_DISK_FULL, L"new.bin"));
    const HANDLE other = create(layout.wide("other.bin"), CREATE_NEW);
    EXPECT_NE(other, INVALID_HANDLE_VALUE) << "another subject";
    if (other != INVALID_HANDLE_VALUE) CloseHandle(other);
    EXPECT_EQ(create(layout.wide("new.bin"), CREATE_NEW), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
    EXPECT_FALSE(std::filesystem::exists(layout.path("new.bin")));
  }
  {
    // The refused delete reports ERROR_ACCESS_DENIED and leaves stale.bin as it was.
    test_state::Failure refused(win32_stub::kDeleteFileW, test_state::once(1, 0, L"stale.bin"));
    EXPECT_FALSE(DeleteFileW(layout.wide("stale.bin").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  }
  EXPECT_EQ(content(layout.path("stale.bin")), "stale");
}

TEST_F(FileCallTest, InjectedShortWritesAndReadsMoveOnlyTheirBytes) {
  const HANDLE file = create(layout.wide("short.bin"), CREATE_NEW);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD count = 0;
  {
    // An 8-byte write stops after 3 bytes with ERROR_DISK_FULL. "XY" then follows at position 3,
    // so the file holds "abcXY".
    test_state::Failure full(win32_stub::kWriteFile, test_state::once(1, 3, L"short.bin"));
    EXPECT_FALSE(WriteFile(file, "abcdefgh", 8, &count, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
    EXPECT_EQ(count, 3u);
  }
  ASSERT_TRUE(WriteFile(file, "XY", 2, &count, nullptr));
  ASSERT_EQ(SetFilePointer(file, 0, nullptr, FILE_BEGIN), 0u);
  char text[8] = {};
  {
    // Asking for 5 bytes, this read returns only "ab". The next read continues from position 2 and
    // gives "cXY", so 2 + 3 = 5 bytes in all.
    test_state::Failure brief(win32_stub::kReadFile, test_state::once(1, 2));
    ASSERT_TRUE(ReadFile(file, text, 5, &count, nullptr));
    EXPECT_EQ(count, 2u);
  }
  ASSERT_TRUE(ReadFile(file, text + 2, 5, &count, nullptr));
  EXPECT_EQ(std::string(text, 2 + count), "abcXY");
  {
    test_state::Failure stuck(win32_stub::kSetFilePointer, test_state::once());
    EXPECT_EQ(SetFilePointer(file, 1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  }
  // The refused move leaves the position at 5, where the last read ended.
  EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), 5u) << "the failed move left the position";
  CloseHandle(file);
}

}  // namespace

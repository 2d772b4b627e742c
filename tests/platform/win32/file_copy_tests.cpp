// CopyFileW (the source read whole before the destination is replaced in one step) and GetFileSize.
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <win32_stub/state.h>

#include "host/test_support/temp_layout.h"
#include "win32_test.h"

namespace {

class CopyFileTest : public Win32Test {
 protected:
  // Reads the whole file under the layout's root, so a check sees every byte, including any tail
  // that a copy failed to cut off.
  std::string content(const std::string& relative) const {
    return file_bytes(layout.path(relative));
  }
  // The names in the layout's root, so that a test sees any file a copy left behind.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(layout.root())) {
      found.push_back(entry.path().filename().string());
    }
    // Directory iteration order is unspecified, so the names are sorted before tests compare them
    // with a sorted literal list. Subfolders such as "folder" are listed too.
    std::sort(found.begin(), found.end());
    return found;
  }
  // Turns both relative names into wide paths under the layout's root. failIfExists defaults to
  // FALSE, so an existing destination is replaced unless a test asks otherwise.
  BOOL copy(const std::string& from, const std::string& to, BOOL failIfExists = FALSE) const {
    return CopyFileW(layout.wide(from).c_str(), layout.wide(to).c_str(), failIfExists);
  }
  // Each test gets its own fixture object, so each test starts from its own layout.
  TempLayout layout;
};

TEST_F(CopyFileTest, CopiesAndReplacesUnlessAskedNotTo) {
  // The length 12 is given explicitly so that the bytes after the embedded NUL are kept: "line" 4
  // + CR LF 2 + NUL 1 + "zero" 4 + 0xFF 1 = 12.
  const std::string bytes("line\r\n\0zero\xff", 12);
  layout.write("source.px_", bytes);
  EXPECT_TRUE(copy("source.px_", "copy.px_"));
  EXPECT_EQ(content("copy.px_"), bytes);

  // The destination is longer than the source, so a copy that overwrote in place without
  // truncating would leave part of this text behind.
  layout.write("old.px_", "an older and longer text");
  // With failIfExists TRUE, the copy onto an existing file fails with ERROR_FILE_EXISTS and leaves
  // the file untouched.
  EXPECT_FALSE(copy("source.px_", "old.px_", TRUE));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_FILE_EXISTS});
  EXPECT_EQ(content("old.px_"), "an older and longer text");

  EXPECT_TRUE(copy("source.px_", "old.px_", FALSE));
  EXPECT_EQ(content("old.px_"), bytes) << "replaced whole, nothing of the longer text left";
  // No temporary or partial file stays beside the destination after a successful replace.
  EXPECT_EQ(names(), (std::vector<std::string>{"copy.px_", "old.px_", "source.px_"}));

  layout.write("empty", "");
  // A zero-length source empties the destination rather than being refused.
  EXPECT_TRUE(copy("empty", "old.px_"));
  EXPECT_EQ(content("old.px_"), "");
  EXPECT_TRUE(copy("source.px_", "source.px_")) << "onto itself";
  EXPECT_EQ(content("source.px_"), bytes);
}

TEST_F(CopyFileTest, AFailedCopyLeavesTheDestinationAsItWasAndNothingBeside) {
  std::filesystem::create_directories(layout.path("folder"));
  struct Case {
    const char* name;
    std::string from;
    std::string to;
    const char* operation;  // an injected failure, or null
    std::wstring subject;
    long code;
    DWORD error;
  } cases[] = {
      {"missing source", "none.px_", "dest.px_", nullptr, L"", 0, ERROR_FILE_NOT_FOUND},
      {"source is a folder", "folder", "dest.px_", nullptr, L"", 0, ERROR_ACCESS_DENIED},
      {"destination is a folder", "source.px_", "folder", nullptr, L"", 0, ERROR_ACCESS_DENIED},
      {"destination folder missing", "source.px_", "none/dest.px_", nullptr, L"", 0, ERROR_FILE_NOT_FOUND},
      {"copy refused", "source.px_", "dest.px_", win32_stub::kCopyFileW, L"source.px_", 0, ERROR_ACCESS_DENIED},
      {"copy refused with a code", "source.px_", "dest.px_", win32_stub::kCopyFileW, L"", 32, 32},
      {"source does not open", "source.px_", "dest.px_", win32_stub::kCreateFileW, L"source.px_", 0, ERROR_ACCESS_DENIED},
      {"write stops short", "source.px_", "dest.px_", win32_stub::kWriteFile, L"dest.px_", 3, ERROR_DISK_FULL},
      {"rename fails", "source.px_", "dest.px_", win32_stub::kMoveFileExW, L"dest.px_", 0, ERROR_ACCESS_DENIED},
  };
  for (const Case& c : cases) {
    layout.write("source.px_", "the new text");
    layout.write("dest.px_", "the old text");
    std::optional<test_state::Failure> failure;
    // The optional scopes the injected failure to this pass of the loop. It is destroyed at the
    // end of each iteration, so no case leaks a failure into the next one.
    if (c.operation) failure.emplace(c.operation, test_state::once(1, c.code, c.subject));
    // Clears the last error first, so a code left by an earlier case cannot satisfy the check
    // below.
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(copy(c.from, c.to)) << c.name;
    // An injected code of 0 gives the default error for that operation, while a nonzero code is
    // passed through: in "copy refused with a code", 32 becomes the last error.
    EXPECT_EQ(GetLastError(), c.error) << c.name;
    // Whatever failed, including a destination that is a folder or lies in a missing folder,
    // "dest.px_" still holds its old text.
    EXPECT_EQ(content("dest.px_"), "the old text") << c.name;
    EXPECT_EQ(names(), (std::vector<std::string>{"dest.px_", "folder", "source.px_"})) << c.name;
  }
  // Every handle opened during the failing copies was closed again.
  EXPECT_EQ(win32_stub::open_file_handles(), 0);
}

TEST_F(CopyFileTest, ASourceOver64MiBIsRefusedBeforeAnythingIsWritten) {
  const std::filesystem::path big = layout.write("big", "");
  // Exactly 64 MiB is 64 << 20 = 67108864 bytes, so this source is 67108865 bytes, one byte over
  // the limit.
  std::filesystem::resize_file(big, (size_t{64} << 20) + 1);
  layout.write("dest.px_", "kept");
  // The size check comes before the destination is touched, so the copy fails with
  // ERROR_NOT_ENOUGH_MEMORY and "kept" survives.
  EXPECT_FALSE(copy("big", "dest.px_"));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_NOT_ENOUGH_MEMORY});
  EXPECT_EQ(content("dest.px_"), "kept");

  std::filesystem::resize_file(big, size_t{64} << 20);
  // The limit is inclusive: a source of exactly 67108864 bytes is copied whole.
  EXPECT_TRUE(copy("big", "dest.px_")) << "exactly 64 MiB is copied";
  EXPECT_EQ(std::filesystem::file_size(layout.path("dest.px_")), size_t{64} << 20);
}

TEST_F(CopyFileTest, GetFileSizeAnswersBothHalves) {
  const std::filesystem::path file = layout.write("sized", "12345");
  const HANDLE handle = CreateFileW(layout.wide("sized").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  // high starts at 7 so the check proves that GetFileSize writes 0 to it, rather than leaving it
  // alone.
  DWORD high = 7;
  EXPECT_EQ(GetFileSize(handle, &high), 5u);
  EXPECT_EQ(high, 0u);
  // 2^32 + 9 bytes splits into a low half of 9 and a high half of 1. The handle is already open,
  // so the size is read at each call, not when the file was opened.
  std::filesystem::resize_file(file, (uint64_t{1} << 32) + 9);
  EXPECT_EQ(GetFileSize(handle, &high), 9u);
  EXPECT_EQ(high, 1u);
  // A null high pointer is allowed, and the low half is still returned.
  EXPECT_EQ(GetFileSize(handle, nullptr), 9u);
  CloseHandle(handle);

  // After CloseHandle the handle is stale: GetFileSize answers INVALID_FILE_SIZE and sets
  // ERROR_INVALID_HANDLE.
  EXPECT_EQ(GetFileSize(handle, &high), INVALID_FILE_SIZE);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_HANDLE});
}

}  // namespace

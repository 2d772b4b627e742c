// Opening files by platform path with the C runtime's wide open.
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include <win32_stub/state.h>

#include "host/test_support/temp_layout.h"
#include "win32_test.h"

namespace {

using FileOpenTest = Win32Test;

TEST_F(FileOpenTest, OpensBySeparatorsAndDriveLetters) {
  TempLayout layout;
  layout.write("dir/model.txt", "abc");
  std::wstring forward = layout.wide("dir/model.txt");
  std::wstring backward = forward;
  // Builds the backslash spelling by replacing every '/' in the forward-slash path.
  for (wchar_t& c : backward) c = c == L'/' ? L'\\' : c;

  // The same file is opened three ways: with forward slashes, with backslashes, and with a "C:"
  // drive letter in front of the backslash form.
  for (const std::wstring& path : {forward, backward, L"C:" + backward}) {
    FILE* file = _wfopen(path.c_str(), L"r");
    // The wide path is narrowed only for the failure message.
    ASSERT_NE(file, nullptr) << std::string(path.begin(), path.end());
    // Four zeroed bytes hold the three characters read plus a terminator, so EXPECT_STREQ can
    // compare them.
    char text[4] = {};
    EXPECT_EQ(std::fread(text, 1, 3, file), 3u);
    EXPECT_STREQ(text, "abc");
    std::fclose(file);
  }
}

TEST_F(FileOpenTest, RefusesWhatNamesNoFile) {
  TempLayout layout;
  layout.write("model.txt", "abc");
  struct Case {
    const char* name;
    std::wstring path;
    const wchar_t* mode;
  } cases[] = {
      {"relative", L"model.txt", L"r"},
      {"missing", layout.wide("absent.txt"), L"r"},
      {"null path", L"", L"r"},
      {"null mode", layout.wide("model.txt"), nullptr},
      {"non-ASCII mode", layout.wide("model.txt"), L"r\u00E9"},
  };
  for (const Case& c : cases) {
    // An empty wstring cannot stand for a null pointer, so the "null path" case is picked out by
    // its name and passes nullptr instead.
    const wchar_t* path = std::string(c.name) == "null path" ? nullptr : c.path.c_str();
    EXPECT_EQ(_wfopen(path, c.mode), nullptr) << c.name;
  }
}

// Platform paths name files: a folder is refused for every access, as the platform's runtime does.
TEST_F(FileOpenTest, RefusesAFolder) {
  TempLayout layout;
  layout.write("dir/model.txt", "abc");
  for (const wchar_t* mode : {L"r", L"rb", L"r+", L"w", L"a"}) {
    // errno is reset on each pass, so the check below proves that this particular _wfopen call set
    // it.
    errno = 0;
    EXPECT_EQ(_wfopen(layout.wide("dir").c_str(), mode), nullptr) << static_cast<char>(mode[0]);
    EXPECT_NE(errno, 0);
  }
  // Even the "w" mode left the folder and its contents untouched.
  EXPECT_TRUE(std::filesystem::is_regular_file(layout.path("dir/model.txt")));
}

// Modes open as the C runtime's: reading, writing from scratch, appending, both ways.
TEST_F(FileOpenTest, ModesReadTruncateAndAppend) {
  TempLayout layout;
  const std::wstring path = layout.wide("file.txt");
  const auto write = [&](const wchar_t* mode, const char* text) {
    FILE* file = _wfopen(path.c_str(), mode);
    // ASSERT_NE inside the lambda only returns from the lambda, not from the test.
    ASSERT_NE(file, nullptr);
    std::fputs(text, file);
    std::fclose(file);
  };
  const auto read = [&](const wchar_t* mode) {
    FILE* file = _wfopen(path.c_str(), mode);
    if (file == nullptr) return std::string("<none>");
    // Sixteen zeroed bytes with at most 15 read always leave a terminator for the std::string
    // constructor.
    char text[16] = {};
    std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    return std::string(text);
  };
  EXPECT_EQ(read(L"r"), "<none>");
  write(L"w", "abc");
  // "ab" appends, so "abc" followed by "de" gives "abcde".
  write(L"ab", "de");
  EXPECT_EQ(read(L"rb"), "abcde");
  // "wb" truncates the file to "x", and "r+" then opens the existing file for reading.
  write(L"wb", "x");
  EXPECT_EQ(read(L"r+"), "x");
  // A mode letter the runtime does not know is refused.
  EXPECT_EQ(_wfopen(path.c_str(), L"q"), nullptr);
}

}  // namespace

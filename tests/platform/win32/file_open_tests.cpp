// Opening files by platform path with the C runtime's wide open.
#include <windows.h>

#include <cstdio>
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
  for (wchar_t& c : backward) c = c == L'/' ? L'\\' : c;

  for (const std::wstring& path : {forward, backward, L"C:" + backward}) {
    FILE* file = _wfopen(path.c_str(), L"r");
    ASSERT_NE(file, nullptr) << std::string(path.begin(), path.end());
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
    const wchar_t* path = std::string(c.name) == "null path" ? nullptr : c.path.c_str();
    EXPECT_EQ(_wfopen(path, c.mode), nullptr) << c.name;
  }
}

}  // namespace

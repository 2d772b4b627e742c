// The plot's output path: whether it names a file, and where the copy spool file lies.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "driver/output_path.h"

namespace {

// A path names a file only when characters follow its last backslash or slash. A drive alone, an
// empty path and a null path name none.
TEST(Output_Path, AFileNameAfterTheLastSeparatorNamesAFile) {
  struct Case {
    const wchar_t* path;
    bool names_file;
  } cases[] = {
      {L"c:\\plots\\out.prn", true}, {L"out", true},   {L"/plots/out", true}, {L"c:\\plots\\", false},
      {L"/plots/", false},           {L"c:", false},   {L"", false},          {nullptr, false},
  };
  for (const Case& c : cases) {
    // Only the length is streamed, because a std::wstring cannot be built from a null path.
    EXPECT_EQ(output_path_names_file(c.path), c.names_file) << (c.path ? std::wstring(c.path).size() : 0u);
  }
}

// The spool name follows the folder part of the path. "c:" keeps its drive as "c:zarvo.cpy", and
// an empty or null path gives the bare name.
TEST(Output_Path, TheSpoolLiesInTheOutputPathsFolder) {
  struct Case {
    const wchar_t* path;
    const wchar_t* spool;
  } cases[] = {
      {L"c:\\plots\\", L"c:\\plots\\zarvo.cpy"},
      {L"c:\\plots\\out.prn", L"c:\\plots\\zarvo.cpy"},
      {L"/plots/", L"/plots/zarvo.cpy"},
      {L"c:", L"c:zarvo.cpy"},
      {L"", L"zarvo.cpy"},
      {nullptr, L"zarvo.cpy"},
  };
  for (const Case& c : cases) {
    const std::optional<std::wstring> spool = copy_spool_path(c.path);
    ASSERT_TRUE(spool.has_value()) << c.spool;
    EXPECT_EQ(*spool, c.spool);
  }
}

TEST(Output_Path, ASpoolPathBeyond259CharactersGivesNoSpoolYetThePathIsReadInFull) {
  // folder(n) is n characters long: a backslash, n - 2 'f's and a closing backslash.
  const auto folder = [](size_t length) { return L"\\" + std::wstring(length - 2, L'f') + L"\\"; };
  const std::optional<std::wstring> longest = copy_spool_path((L"c:" + folder(248)).c_str());
  ASSERT_TRUE(longest.has_value());
  EXPECT_EQ(longest->size(), 259u) << "2 + 248 + 9 characters fit";
  // 2 + 249 + 9 makes 260 characters, one more than the longest spool path accepted.
  EXPECT_FALSE(copy_spool_path((L"c:" + folder(249)).c_str()).has_value());
  EXPECT_FALSE(copy_spool_path(folder(300).c_str()).has_value());

  // This path has 303 characters, so its file part lies past character 259.
  const std::wstring long_file = L"c:\\" + std::wstring(300, L'n');
  EXPECT_TRUE(output_path_names_file(long_file.c_str())) << "a long path is read in full, never cut";
  EXPECT_FALSE(output_path_names_file(folder(300).c_str()));
}

}  // namespace

// The maker text: its one argument filled in, and formats from a resource file that ask for more.
#include "frame/maker_text.h"

#include <gtest/gtest.h>

namespace {

struct Maker_Case {
  const wchar_t* format;
  const wchar_t* expected;
};

const Maker_Case kMakerCases[] = {
    {L" - by %s", L" - by ZARVO"},
    {L" - par %s", L" - par ZARVO"},
    {L"", L""},
    {L"ZARVO printers", L"ZARVO printers"},
    {L"100%% %s", L"100% ZARVO"},
    {L"%s%%", L"ZARVO%"},
    // More than the one argument, or another conversion: the format stands as plain text.
    {L" - by %s and %s", L" - by %s and %s"},
    {L" - by %d", L" - by %d"},
    {L" - by %ls", L" - by %ls"},
    {L"%n%s", L"%n%s"},
    {L" - by %s 50%", L" - by %s 50%"},
};

TEST(MakerText, UsesItsOneArgumentAndNothingBeyond) {
  for (const Maker_Case& test : kMakerCases) {
    EXPECT_EQ(MakerText(test.format, L"ZARVO"), test.expected) << "format: " << testing::PrintToString(std::wstring(test.format));
  }
}

TEST(MakerText, NullFormatOrMakerCountsAsEmpty) {
  EXPECT_EQ(MakerText(nullptr, L"ZARVO"), L"");
  EXPECT_EQ(MakerText(L" - by %s", nullptr), L" - by ");
}

}  // namespace

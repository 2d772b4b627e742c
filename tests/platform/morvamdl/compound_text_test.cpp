// extract_compound_str_ex: which texts split, and into what.
#include <gtest/gtest.h>

#include <string>

#include "morvamdl/pm_object.h"

namespace {

// Both outputs start as "old" to show that they are overwritten. Spaces are kept, so " | " splits
// into " " and " ".
TEST(Compound_Text, SplitsAtItsOneBar) {
  const struct {
    const wchar_t* compound;
    const wchar_t* first;
    const wchar_t* second;
  } cases[] = {
      {L"ZARVO LX9R Series|ZARVO LX9R", L"ZARVO LX9R Series", L"ZARVO LX9R"},
      {L"a|b", L"a", L"b"},
      {L" | ", L" ", L" "},
  };
  for (const auto& entry : cases) {
    KT_String first(L"old");
    KT_String second(L"old");
    EXPECT_TRUE(extract_compound_str_ex(entry.compound, first, second)) << entry.compound;
    EXPECT_STREQ(first.text(), entry.first);
    EXPECT_STREQ(second.text(), entry.second);
  }
}

// A text is refused when it is null or empty, has no bar, has an empty side, or has more than one
// bar; on refusal both outputs are emptied. at_limit is (PM_COMPOUND_LIMIT - 2) + 2 =
// PM_COMPOUND_LIMIT characters long and is accepted; over_limit is one character longer and is
// refused.
TEST(Compound_Text, RefusesTextsThatDoNotSplitInTwoAndEmptiesBothParts) {
  const std::wstring at_limit = std::wstring(PM_COMPOUND_LIMIT - 2, L'a') + L"|b";
  const std::wstring over_limit = std::wstring(PM_COMPOUND_LIMIT - 1, L'a') + L"|b";
  const wchar_t* refused[] = {nullptr, L"", L"no bar", L"|second", L"first|", L"|", L"a|b|c", L"a||b",
                              over_limit.c_str()};
  for (const wchar_t* compound : refused) {
    KT_String first(L"old");
    KT_String second(L"old");
    EXPECT_FALSE(extract_compound_str_ex(compound, first, second)) << (compound != nullptr ? compound : L"(null)");
    EXPECT_STREQ(first.text(), L"");
    EXPECT_STREQ(second.text(), L"");
  }
  KT_String first;
  KT_String second;
  EXPECT_TRUE(extract_compound_str_ex(at_limit.c_str(), first, second));
  EXPECT_STREQ(second.text(), L"b");
}

}  // namespace

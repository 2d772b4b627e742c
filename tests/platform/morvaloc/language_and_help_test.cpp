// The host language and the help requests of the language and help library.
#include <gtest/gtest.h>

#include <morvaloc.h>
#include <morvaloc_stub/state.h>

namespace {

// The stub state is shared, so it is reset before and after each test to keep the language and the
// recorded help requests from leaking into other tests.
class LanguageAndHelp : public ::testing::Test {
 protected:
  void SetUp() override { test_state::reset(); }
  void TearDown() override { test_state::reset(); }
};

// The stub answers "en" until a language is set.
TEST_F(LanguageAndHelp, LanguageIsEnglishUntilSetAndResetRestoresIt) {
  EXPECT_STREQ(GetLanguage(), L"en");
  morvaloc_stub::set_language(L"fr");
  EXPECT_STREQ(GetLanguage(), L"fr");
  test_state::reset();
  EXPECT_STREQ(GetLanguage(), L"en");
}

TEST_F(LanguageAndHelp, HelpRequestsAreRecordedInOrderAndResetForgetsThem) {
  // Each help call answers true and is recorded with its file, page and command.
  EXPECT_TRUE(_DoHtmlHelp(L"drv_zarvo_lx9r_en.chm", L"html/menu02", 0));
  // Null file and page are accepted and recorded as empty strings.
  EXPECT_TRUE(_DoHtmlHelp(nullptr, nullptr, 0));
  auto requests = morvaloc_stub::help_requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].file, L"drv_zarvo_lx9r_en.chm");
  EXPECT_EQ(requests[0].page, L"html/menu02");
  EXPECT_EQ(requests[0].command, 0);
  EXPECT_EQ(requests[1].file, L"");
  test_state::reset();
  EXPECT_TRUE(morvaloc_stub::help_requests().empty());
}

}  // namespace

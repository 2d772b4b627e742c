// Texts and places that differ between host versions.
#include "common/host_version.h"

#include <gtest/gtest.h>

namespace {

// One host version, with the driver version text, source name prefix and language-folder answer
// expected for it.
struct Version_Case {
  HostVersion host;
  const wchar_t* driver_version;
  const wchar_t* source_prefix;
  bool language_folder;
};

// The cases cover both sides of each change: the prefix and the language folder change at 11.0,
// the driver version text changes at 11.1, and 12.0 keeps the 11.1 answers.
const Version_Case kVersionCases[] = {
    {{10, 0}, L"1.01", L".\\", false}, {{10, 1}, L"1.01", L".\\", false}, {{11, 0}, L"1.01", L"", true},
    {{11, 1}, L"1.00", L"", true},     {{12, 0}, L"1.00", L"", true},
};

TEST(HostVersionTexts, FollowTheHostVersion) {
  for (const Version_Case& test : kVersionCases) {
    SCOPED_TRACE(testing::Message() << "host " << test.host.major << "." << test.host.minor);
    EXPECT_STREQ(driver_version_text(test.host), test.driver_version);
    EXPECT_STREQ(source_name_prefix(test.host), test.source_prefix);
    EXPECT_EQ(uses_language_folder(test.host), test.language_folder);
  }
}

}  // namespace

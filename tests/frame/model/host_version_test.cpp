// Texts that differ between host versions.
#include "frame/host_version.h"

#include <gtest/gtest.h>

namespace {

struct Version_Case {
  HostVersion host;
  const wchar_t* text;
};

// The text changes between 11.0 and 11.1: hosts up to 11.0 get "1.01", and 11.1 and later get
// "1.00".
const Version_Case kVersionCases[] = {
    {{10, 0}, L"1.01"}, {{10, 1}, L"1.01"}, {{11, 0}, L"1.01"}, {{11, 1}, L"1.00"}, {{12, 0}, L"1.00"},
};

TEST(DriverVersionText, FollowsTheHostVersion) {
  for (const Version_Case& test : kVersionCases) {
    EXPECT_STREQ(driver_version_text(test.host), test.text) << "host " << test.host.major << "." << test.host.minor;
  }
}

}  // namespace

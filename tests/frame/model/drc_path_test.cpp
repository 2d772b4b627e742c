// Where the model file is looked up: the language sub-folder from host 11 on, beside the plug-in
// in host 10.
#include "frame/drc_path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Pairs a host version with the full path DrcPath must answer for the fixed model path used in
// FollowsTheHostVersion.
struct Host_Case {
  HostVersion host;
  const wchar_t* expected;
};

// Hosts 10.0 and 10.1 keep the .DRC beside the .mdv, and 11.0 onward put the "en" folder before
// the file name; in every case the stem, including its "_en_32_10", stays as it was.
const Host_Case kHostCases[] = {
    {{10, 0}, L"C:\\host\\plotters\\zarvo_lx9r_en_32_10.DRC"},
    {{10, 1}, L"C:\\host\\plotters\\zarvo_lx9r_en_32_10.DRC"},
    {{11, 0}, L"C:\\host\\plotters\\en\\zarvo_lx9r_en_32_10.DRC"},
    {{11, 1}, L"C:\\host\\plotters\\en\\zarvo_lx9r_en_32_10.DRC"},
    {{12, 0}, L"C:\\host\\plotters\\en\\zarvo_lx9r_en_32_10.DRC"},
};

TEST(DrcPath, FollowsTheHostVersion) {
  for (const Host_Case& test : kHostCases) {
    EXPECT_EQ(DrcPath(test.host, L"C:\\host\\plotters\\zarvo_lx9r_en_32_10.mdv", L"en"), test.expected)
        << "host " << test.host.major << "." << test.host.minor;
  }
}

TEST(DrcPath, OnlyTheExtensionIsReplaced) {
  // Only the last dot counts: "host.v2" and "zarvo.lx9r" keep theirs. The language folder is
  // joined with a backslash even after forward slashes, and a path with no extension gets ".DRC"
  // appended.
  EXPECT_EQ(DrcPath({12, 0}, L"/opt/host.v2/plotters/zarvo.lx9r.mdv", L"fr"), L"/opt/host.v2/plotters/fr\\zarvo.lx9r.DRC");
  EXPECT_EQ(DrcPath({10, 0}, L"C:\\plotters\\noextension", L"en"), L"C:\\plotters\\noextension.DRC");
}

TEST(DrcPath, PartsBeyondTheSplitLimitsGiveNoPath) {
  // A folder or stem of 256 characters goes past what DrcPath splits, so it answers an empty
  // string, as it does for a null path.
  const std::wstring longFolder = L"C:\\" + std::wstring(256, L'd') + L"\\zarvo.mdv";
  const std::wstring longStem = L"C:\\plotters\\" + std::wstring(256, L's') + L".mdv";
  EXPECT_EQ(DrcPath({12, 0}, longFolder.c_str(), L"en"), L"");
  EXPECT_EQ(DrcPath({12, 0}, longStem.c_str(), L"en"), L"");
  EXPECT_EQ(DrcPath({12, 0}, nullptr, L"en"), L"");
}

TEST(DrcPath, EmptyLanguageLeavesTheSeparator) {
  // An empty language still adds its backslash, so the separator is doubled.
  EXPECT_EQ(DrcPath({12, 0}, L"C:\\plotters\\zarvo.mdv", L""), L"C:\\plotters\\\\zarvo.DRC");
}

}  // namespace

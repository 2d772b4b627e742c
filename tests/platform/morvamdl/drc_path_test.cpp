// PM_DRC_Path: the model file in the language folder of later hosts, beside the driver for host 10.
#include <gtest/gtest.h>

#include <string>

#include <morvaloc_stub/state.h>

#include "morvamdlx/pm_drc_caps_loader.h"

namespace {

// The language comes from shared stub state, so it is reset around each test.
class DRC_Path : public ::testing::Test {
 protected:
  void SetUp() override { test_state::reset(); }
  void TearDown() override { test_state::reset(); }
};

// Hosts 11 and 12 put the DRC file in a language folder beside the driver, while host 10 puts it
// next to the driver. The extension becomes .DRC, or is added when there is none. The language
// folder is always joined with a backslash, so "/stage/plotters/driver.mdv" in "ge" gives
// "/stage/plotters/ge\driver.DRC".
TEST_F(DRC_Path, FollowsTheHostVersionAndLanguage) {
  const struct {
    const wchar_t* driver;
    int host;
    const wchar_t* language;
    const wchar_t* drc;
  } cases[] = {
      {L"C:\\Apps\\plotters\\zarvo_lx9r_en15_32_12.mdv", 12, L"en", L"C:\\Apps\\plotters\\en\\zarvo_lx9r_en15_32_12.DRC"},
      {L"C:\\Apps\\plotters\\zarvo_lx9r_fr15_32_11.mdv", 11, L"fr", L"C:\\Apps\\plotters\\fr\\zarvo_lx9r_fr15_32_11.DRC"},
      {L"C:\\Apps\\plotters\\zarvo_lx9r_en_32_10.mdv", 10, L"en", L"C:\\Apps\\plotters\\zarvo_lx9r_en_32_10.DRC"},
      {L"/stage/plotters/driver.mdv", 12, L"ge", L"/stage/plotters/ge\\driver.DRC"},
      {L"C:\\driver", 12, L"en", L"C:\\en\\driver.DRC"},
  };
  for (const auto& entry : cases) {
    morvaloc_stub::set_language(entry.language);
    KT_String drc(L"old");
    EXPECT_TRUE(PM_DRC_Path(entry.driver, entry.host, drc)) << entry.driver;
    EXPECT_STREQ(drc.text(), entry.drc);
  }
}

// A null or empty path and an over-long folder or stem are refused and empty the output. A stem of
// 255 characters is accepted where 256 is refused.
TEST_F(DRC_Path, RefusesNoPathAndPartsBeyondTheSplitLimits) {
  const std::wstring long_folder = L"C:\\" + std::wstring(255, L'f') + L"\\driver.mdv";
  const std::wstring long_stem = L"C:\\plotters\\" + std::wstring(256, L's') + L".mdv";
  for (const wchar_t* driver : {static_cast<const wchar_t*>(nullptr), L"", long_folder.c_str(), long_stem.c_str()}) {
    KT_String drc(L"old");
    EXPECT_FALSE(PM_DRC_Path(driver, 12, drc));
    EXPECT_STREQ(drc.text(), L"");
  }
  KT_String drc;
  const std::wstring longest_stem = L"C:\\plotters\\" + std::wstring(255, L's') + L".mdv";
  EXPECT_TRUE(PM_DRC_Path(longest_stem.c_str(), 10, drc));
}

}  // namespace

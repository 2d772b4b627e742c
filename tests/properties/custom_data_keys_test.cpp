// The custom-data keys: names and their order, kinds, defaults, and the per-resolution pairs.
#include "properties/custom_data_keys.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <set>
#include <string>

namespace {

// Converting to std::wstring makes comparisons by value; constructing a std::wstring from a null
// pointer is undefined, so ThirtySevenDistinctNames asserts non-null before it calls this.
std::wstring name_at(int index) { return CustomDataKeyNames[index]; }

// Casting an index to the enum relies on the keys being numbered 0 to kCustomDataKeyCount - 1,
// which NamesStandAtTheirIndices checks.
Custom_Data_Key key_at(int index) { return static_cast<Custom_Data_Key>(index); }

// The ten stems of the per-resolution pairs, in key order.
const wchar_t* const kStems[kPerResolutionSettingCount] = {
    L"GammaMode", L"BothSideProcess", L"CutAdjustMode", L"FeedOffset", L"InkDensity",
    L"PathDelayTime", L"PaperThick", L"VacuumIndex", L"PlatenGapMode", L"EjectRollerMode"};

TEST(CustomDataKeys, ThirtySevenDistinctNames) {
  std::set<std::wstring> names;
  for (int index = 0; index < kCustomDataKeyCount; ++index) {
    ASSERT_NE(CustomDataKeyNames[index], nullptr) << index;
    EXPECT_NE(name_at(index), L"") << index;
    names.insert(name_at(index));
  }
  // The set drops duplicates, so a size of 37 holds only if the loop saw at least 37 entries and
  // no two names were alike.
  EXPECT_EQ(names.size(), 37u);
  // Ties the last enumerator to index 36, so the enum and the 37 names end together.
  EXPECT_EQ(static_cast<int>(Custom_Data_Key::EjectRollerMode_720), 36);
}

TEST(CustomDataKeys, NamesStandAtTheirIndices) {
  struct Case {
    Custom_Data_Key key;
    int index;
    const wchar_t* name;
  };
  // The cases sample both ends of each group: RASTER keys 0 to 11, single keys 12 to 16, the _360
  // keys 17 to 26 and the _720 keys 27 to 36.
  const Case cases[] = {
      {Custom_Data_Key::RASTER_RGB_Back_Color, 0, L"RASTER_RGB_Back_Color"},
      {Custom_Data_Key::RASTER_ChangeColor, 1, L"RASTER_ChangeColor"},
      {Custom_Data_Key::RASTER_Draw2Black, 2, L"RASTER_Draw2Black"},
      {Custom_Data_Key::RASTER_ConvertColor1, 3, L"RASTER_ConvertColor1"},
      {Custom_Data_Key::RASTER_ConvertColor3, 5, L"RASTER_ConvertColor3"},
      {Custom_Data_Key::RASTER_RGB_Compare1_IndexColor, 6, L"RASTER_RGB_Compare1_IndexColor"},
      {Custom_Data_Key::RASTER_RGB_Compare3_IndexColor, 8, L"RASTER_RGB_Compare3_IndexColor"},
      {Custom_Data_Key::RASTER_RGB_Swap1_IndexColor, 9, L"RASTER_RGB_Swap1_IndexColor"},
      {Custom_Data_Key::RASTER_RGB_Swap3_IndexColor, 11, L"RASTER_RGB_Swap3_IndexColor"},
      {Custom_Data_Key::Device_ID, 12, L"Device_ID"},
      {Custom_Data_Key::PaperKindMode_4c, 13, L"PaperKindMode_4c"},
      {Custom_Data_Key::PaperKindMode_7c, 14, L"PaperKindMode_7c"},
      {Custom_Data_Key::ColorCorrectMode, 15, L"ColorCorrectMode"},
      {Custom_Data_Key::CartrigeOpt, 16, L"CartrigeOpt"},
      {Custom_Data_Key::GammaMode_360, 17, L"GammaMode_360"},
      {Custom_Data_Key::EjectRollerMode_360, 26, L"EjectRollerMode_360"},
      {Custom_Data_Key::GammaMode_720, 27, L"GammaMode_720"},
      {Custom_Data_Key::EjectRollerMode_720, 36, L"EjectRollerMode_720"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<int>(c.key), c.index) << c.name;
    EXPECT_EQ(name_at(c.index), c.name);
    // Checks that CustomDataKeyName agrees with the raw CustomDataKeyNames table.
    EXPECT_EQ(std::wstring(CustomDataKeyName(c.key)), c.name);
  }
}

// Colour conversion, background and raster keys begin with "RASTER_"; the rest carry no prefix.
TEST(CustomDataKeys, OnlyTheColourKeysBeginWithThePrefix) {
  for (int index = 0; index < kCustomDataKeyCount; ++index) {
    // rfind with position 0 only matches at the start, so it is a starts-with test.
    const bool prefixed = name_at(index).rfind(L"RASTER_", 0) == 0;
    // The prefix is expected exactly on the first twelve keys, indices 0 to 11.
    EXPECT_EQ(prefixed, index <= 11) << name_at(index);
  }
}

TEST(CustomDataKeys, PairsAreTheSameStemWithTheirSuffixes) {
  for (int setting = 0; setting < kPerResolutionSettingCount; ++setting) {
    const auto which = static_cast<Per_Resolution_Setting>(setting);
    const std::wstring stem = kStems[setting];
    // The pair for setting s stands at 17 + s and 27 + s; e.g. PaperThick, stem 6, gives
    // PaperThick_360 at 23 and PaperThick_720 at 33.
    EXPECT_EQ(std::wstring(CustomDataKeyName(PerResolutionKey(which, Resolution_Side::dpi360))), stem + L"_360");
    EXPECT_EQ(std::wstring(CustomDataKeyName(PerResolutionKey(which, Resolution_Side::dpi720))), stem + L"_720");
    EXPECT_EQ(name_at(17 + setting), stem + L"_360");
    EXPECT_EQ(name_at(27 + setting), stem + L"_720");
  }
}

TEST(CustomDataKeys, OnlyTheFiveSwitchesAreBoolean) {
  const std::set<std::wstring> booleans = {L"RASTER_ChangeColor", L"RASTER_Draw2Black", L"RASTER_ConvertColor1",
                                           L"RASTER_ConvertColor2", L"RASTER_ConvertColor3"};
  for (int index = 0; index < kCustomDataKeyCount; ++index) {
    // count is 0 or 1 on a std::set, so comparing it with 1 is a membership test.
    EXPECT_EQ(CustomDataKeyIsBoolean(key_at(index)), booleans.count(name_at(index)) == 1) << name_at(index);
  }
}

TEST(CustomDataKeys, EveryDefaultIsZeroButThePaperThickness) {
  for (int index = 0; index < kCustomDataKeyCount; ++index) {
    // Only the two PaperThick keys default to 1; the other 35 default to 0.
    const bool thickness = name_at(index) == L"PaperThick_360" || name_at(index) == L"PaperThick_720";
    EXPECT_EQ(CustomDataKeyDefault(key_at(index)), thickness ? 1 : 0) << name_at(index);
  }
}

TEST(CustomDataKeys, OnlyExactlyThreeHundredSixtyUsesThe360Keys) {
  struct Case {
    double dpi;
    Resolution_Side side;
  };
  // The comparison is exact: 360.0f widens exactly to 360.0 and takes the 360 side, whereas
  // 359.9f, 360.0001, 0 and -360 all fall to the 720 side.
  const Case cases[] = {
      {360.0, Resolution_Side::dpi360},  {static_cast<double>(360.0f), Resolution_Side::dpi360},
      {360, Resolution_Side::dpi360},    {720.0, Resolution_Side::dpi720},
      {300.0, Resolution_Side::dpi720},  {static_cast<double>(359.9f), Resolution_Side::dpi720},
      {360.0001, Resolution_Side::dpi720}, {0.0, Resolution_Side::dpi720},
      {-360.0, Resolution_Side::dpi720},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolutionSideOf(c.dpi), c.side) << c.dpi;
}

}  // namespace

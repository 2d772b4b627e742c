// The paper-detail values: their order, defaults, and their match with the per-resolution keys.
#include "properties/detail_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "properties/custom_data_keys.h"

namespace {

TEST(DetailSettings, DefaultsAreZeroButOneTenthMillimetreThickness) {
  EXPECT_EQ(DetailSettingDefaults, (Detail_Values{0, 0, 0, 0, 1, 0, 0, 0}));
}

TEST(DetailSettings, ProcessStartsAtTheDefaults) { EXPECT_EQ(DetailSettings, (Detail_Values{0, 0, 0, 0, 1, 0, 0, 0})); }

// Detail value d is the setting of the pair keys CutAdjustMode onwards; the dialogs' default for
// it is the key's default at either resolution.
TEST(DetailSettings, FollowTheLastEightPairsInOrder) {
  const wchar_t* const stems[kDetailSettingCount] = {L"CutAdjustMode", L"FeedOffset",   L"InkDensity",
                                                     L"PathDelayTime", L"PaperThick",   L"VacuumIndex",
                                                     L"PlatenGapMode", L"EjectRollerMode"};
  for (int detail = 0; detail < kDetailSettingCount; ++detail) {
    const auto setting = static_cast<Per_Resolution_Setting>(detail + 2);
    for (Resolution_Side side : {Resolution_Side::dpi360, Resolution_Side::dpi720}) {
      const Custom_Data_Key key = PerResolutionKey(setting, side);
      EXPECT_EQ(std::wstring(CustomDataKeyName(key)).rfind(stems[detail], 0), 0u) << stems[detail];
      EXPECT_EQ(CustomDataKeyDefault(key), DetailSettingDefaults[detail]) << stems[detail];
    }
  }
}

}  // namespace

// The custom-data key names, their kinds and defaults, and the choice of a per-resolution key.
#include "properties/custom_data_keys.h"

namespace {

// The first key of each per-resolution group. A setting's key is this plus the setting's
// Per_Resolution_Setting position, so both groups must list the ten settings in that enum's order.
// For example, GammaMode_360 is 17, so PaperThick (6) at 360 gives 23, which is PaperThick_360.
constexpr int kFirst360Key = static_cast<int>(Custom_Data_Key::GammaMode_360);
constexpr int kFirst720Key = static_cast<int>(Custom_Data_Key::GammaMode_720);

}  // namespace

// CustomDataKeyName indexes this table directly by enumerator value, so the names must stay in
// Custom_Data_Key order.
const wchar_t* const CustomDataKeyNames[kCustomDataKeyCount] = {
    L"RASTER_RGB_Back_Color",
    L"RASTER_ChangeColor",
    L"RASTER_Draw2Black",
    L"RASTER_ConvertColor1",
    L"RASTER_ConvertColor2",
    L"RASTER_ConvertColor3",
    L"RASTER_RGB_Compare1_IndexColor",
    L"RASTER_RGB_Compare2_IndexColor",
    L"RASTER_RGB_Compare3_IndexColor",
    L"RASTER_RGB_Swap1_IndexColor",
    L"RASTER_RGB_Swap2_IndexColor",
    L"RASTER_RGB_Swap3_IndexColor",
    L"Device_ID",
    L"PaperKindMode_4c",
    L"PaperKindMode_7c",
    L"ColorCorrectMode",
    L"CartrigeOpt",
    L"GammaMode_360",
    L"BothSideProcess_360",
    L"CutAdjustMode_360",
    L"FeedOffset_360",
    L"InkDensity_360",
    L"PathDelayTime_360",
    L"PaperThick_360",
    L"VacuumIndex_360",
    L"PlatenGapMode_360",
    L"EjectRollerMode_360",
    L"GammaMode_720",
    L"BothSideProcess_720",
    L"CutAdjustMode_720",
    L"FeedOffset_720",
    L"InkDensity_720",
    L"PathDelayTime_720",
    L"PaperThick_720",
    L"VacuumIndex_720",
    L"PlatenGapMode_720",
    L"EjectRollerMode_720",
};

const wchar_t* CustomDataKeyName(Custom_Data_Key key) noexcept { return CustomDataKeyNames[static_cast<int>(key)]; }

bool CustomDataKeyIsBoolean(Custom_Data_Key key) noexcept {
  // The range test assumes the five on/off keys, ChangeColor, Draw2Black and ConvertColor1 to 3
  // (values 1 to 5), stay adjacent in the enum.
  return key >= Custom_Data_Key::RASTER_ChangeColor && key <= Custom_Data_Key::RASTER_ConvertColor3;
}

int32_t CustomDataKeyDefault(Custom_Data_Key key) noexcept {
  const bool thickness = key == Custom_Data_Key::PaperThick_360 || key == Custom_Data_Key::PaperThick_720;
  // Only the two thickness keys differ; every other key, the colour keys included, defaults to 0.
  return thickness ? kPaperThicknessDefault : 0;
}

Resolution_Side ResolutionSideOf(double dots_per_inch) noexcept {
  // The comparison is exact, so 0, NaN and any rounding of 360 all take the 720 side.
  return dots_per_inch == 360.0 ? Resolution_Side::dpi360 : Resolution_Side::dpi720;
}

Custom_Data_Key PerResolutionKey(Per_Resolution_Setting setting, Resolution_Side side) noexcept {
  const int first = side == Resolution_Side::dpi360 ? kFirst360Key : kFirst720Key;
  // For example, VacuumIndex (7) on dpi720 gives 27 + 7 = 34, which is VacuumIndex_720.
  return static_cast<Custom_Data_Key>(first + static_cast<int>(setting));
}

// The names of the printing choices kept as custom data in the plotter configuration, their kinds
// and defaults, and which of a per-resolution pair applies at a resolution.
#pragma once

#include <cstdint>

// Index of a key in CustomDataKeyNames; each enumerator bears its key's name.
enum class Custom_Data_Key : int {
  RASTER_RGB_Back_Color,
  RASTER_ChangeColor,
  RASTER_Draw2Black,
  RASTER_ConvertColor1,
  RASTER_ConvertColor2,
  RASTER_ConvertColor3,
  RASTER_RGB_Compare1_IndexColor,
  RASTER_RGB_Compare2_IndexColor,
  RASTER_RGB_Compare3_IndexColor,
  RASTER_RGB_Swap1_IndexColor,
  RASTER_RGB_Swap2_IndexColor,
  RASTER_RGB_Swap3_IndexColor,
  Device_ID,
  PaperKindMode_4c,
  PaperKindMode_7c,
  ColorCorrectMode,
  CartrigeOpt,
  GammaMode_360,
  BothSideProcess_360,
  CutAdjustMode_360,
  FeedOffset_360,
  InkDensity_360,
  PathDelayTime_360,
  PaperThick_360,
  VacuumIndex_360,
  PlatenGapMode_360,
  EjectRollerMode_360,
  GammaMode_720,
  BothSideProcess_720,
  CutAdjustMode_720,
  FeedOffset_720,
  InkDensity_720,
  PathDelayTime_720,
  PaperThick_720,
  VacuumIndex_720,
  PlatenGapMode_720,
  EjectRollerMode_720,
};

inline constexpr int kCustomDataKeyCount = 37;

// The key names, the same in every language build; index = Custom_Data_Key. Static texts.
extern const wchar_t* const CustomDataKeyNames[kCustomDataKeyCount];

// The key's name (a static text).
const wchar_t* CustomDataKeyName(Custom_Data_Key key) noexcept;

// True for the five on/off keys (boolean custom data, of which readers use the low byte); every
// other key holds a signed 32-bit long.
bool CustomDataKeyIsBoolean(Custom_Data_Key key) noexcept;

// Paper thickness in tenths of a millimetre where no stored value is shown or read.
inline constexpr int32_t kPaperThicknessDefault = 1;

// The value that stands for the key where the configuration holds none: kPaperThicknessDefault
// for the two paper-thickness keys, 0 for every other key (the background colour, every flag, the
// colours, indices and adjustments).
int32_t CustomDataKeyDefault(Custom_Data_Key key) noexcept;

// The ten settings that come in a pair of keys, one per resolution, in key order.
enum class Per_Resolution_Setting : int {
  GammaMode,
  BothSideProcess,
  CutAdjustMode,
  FeedOffset,
  InkDensity,
  PathDelayTime,
  PaperThick,
  VacuumIndex,
  PlatenGapMode,
  EjectRollerMode,
};

inline constexpr int kPerResolutionSettingCount = 10;

// Which key of a pair applies: the "_360" one or the "_720" one.
enum class Resolution_Side { dpi360, dpi720 };

// The "_360" keys apply at exactly 360 dots per inch, the "_720" keys at every other resolution
// (359.9 and 300 included).
Resolution_Side ResolutionSideOf(double dots_per_inch) noexcept;

// The key of `setting` on `side`.
Custom_Data_Key PerResolutionKey(Per_Resolution_Setting setting, Resolution_Side side) noexcept;

// DetailSettings: the paper-detail values of the current paper at the current resolution while a
// dialog runs, process-wide, in the order of Detail_Setting.
#pragma once

#include <array>
#include <cstdint>

#include "properties/custom_data_keys.h"

// The eight values; each is the per-resolution setting of the same name (CutAdjustMode onwards).
enum class Detail_Setting : int {
  CutAdjustMode,    // row index in CutMethodOptions
  FeedOffset,       // -70 to 70, hundredths of a percent
  InkDensity,       // -50 to 50 percent
  PathDelayTime,    // 0 to 50, tenths of a second per head pass
  PaperThick,       // 1 to 16, tenths of a millimetre
  VacuumIndex,      // 0 standard, 1 to 4 the steps -1 to -4
  PlatenGapMode,    // row index in PlatenGapOptions
  EjectRollerMode,  // row index in EjectRollerOptions
};

inline constexpr int kDetailSettingCount = 8;

using Detail_Values = std::array<int32_t, kDetailSettingCount>;

// What the dialogs show where no stored value applies: 0, and kPaperThicknessDefault for the
// paper thickness.
inline constexpr Detail_Values DetailSettingDefaults = {0, 0, 0, 0, kPaperThicknessDefault, 0, 0, 0};

// One dialog at a time per process; starts at DetailSettingDefaults.
extern Detail_Values DetailSettings;

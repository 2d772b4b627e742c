// PaperSlot and DetailDefaults: which built-in row "Reset To Defaults" of the paper-configuration
// dialog takes for the current paper, and the table of those rows.
#pragma once

#include <array>
#include <cstdint>

#include "properties/paper_values.h"

// Rows of DetailDefaults. Slots in use: 0 to 17 at 360 dpi, 32 to 49 at 720 dpi; the others are
// all zero.
inline constexpr int kDetailDefaultRowCount = 64;

// What a slot adds for the Photo Quality ink set, and for 720 dpi.
inline constexpr int32_t kPaperSlotInkSetOffset = 7;
inline constexpr int32_t kPaperSlotResolutionOffset = 32;

// One row per slot, ten values in tag order; rows 0 to 17 are the built-in file rows of 360 dpi
// (paper01 to paper18), rows 32 to 49 those of 720 dpi. Static data.
extern const std::array<Paper_Values, kDetailDefaultRowCount> DetailDefaults;

// Process-wide, 0 at load: the row of DetailDefaults for the current paper. Set when the
// custom-properties dialog opens and before each run of the paper-configuration dialog.
extern int32_t PaperSlot;

// The slot of paper `paperIndex` (the row in the paper list of the ink set) of ink set `inkSet`
// (non-zero: ink set 1) at horizontal resolution `resolutionX`: the index, plus
// kPaperSlotInkSetOffset for ink set 1, plus kPaperSlotResolutionOffset at exactly 720 dpi (every
// other resolution counts as 360). An index far outside the lists gives a slot outside the table,
// held within 32 bits.
int32_t ComputePaperSlot(int32_t paperIndex, float resolutionX, int32_t inkSet) noexcept;

// The row of DetailDefaults for `slot`; null for a slot outside the table.
const Paper_Values* DetailDefaultsRow(int32_t slot) noexcept;

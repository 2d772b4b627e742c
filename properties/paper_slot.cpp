// The paper slot, its computation and the table of default rows that "Reset To Defaults" takes.
#include "properties/paper_slot.h"

#include <algorithm>
#include <limits>

namespace {

// The 720-dpi papers have the same defaults as the 360-dpi ones; rows no slot reaches stay zero.
std::array<Paper_Values, kDetailDefaultRowCount> build_detail_defaults() {
  std::array<Paper_Values, kDetailDefaultRowCount> rows{};
  std::copy(DefaultPaperValues360.begin(), DefaultPaperValues360.end(), rows.begin());
  std::copy(DefaultPaperValues720.begin(), DefaultPaperValues720.end(), rows.begin() + kPaperSlotResolutionOffset);
  return rows;
}

}  // namespace

const std::array<Paper_Values, kDetailDefaultRowCount> DetailDefaults = build_detail_defaults();

int32_t PaperSlot = 0;

int32_t ComputePaperSlot(int32_t paperIndex, float resolutionX, int32_t inkSet) noexcept {
  int64_t slot = paperIndex;
  if (inkSet != 0) slot += kPaperSlotInkSetOffset;
  if (resolutionX == 720.0f) slot += kPaperSlotResolutionOffset;
  return static_cast<int32_t>(std::clamp<int64_t>(slot, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

const Paper_Values* DetailDefaultsRow(int32_t slot) noexcept {
  if (slot < 0 || slot >= kDetailDefaultRowCount) return nullptr;
  return &DetailDefaults[slot];
}

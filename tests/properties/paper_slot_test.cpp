// The paper slot of each paper and the default rows that "Reset To Defaults" takes, checked
// against the rules of the rows rather than against the table itself.
#include "properties/paper_slot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// The row a slot should hold, worked out from the rules: papers 0 to 17 at 360 dpi and the same
// again from 32 on at 720 dpi; cut method "Thin Paper" for the third paper of each ink set;
// thickness 1 for the first four papers of each ink set, 2 for the next three, 3 for the last four
// of ink set 1; gamma row 1 and bidirectional on; all else zero, and no row at all between.
Paper_Values ExpectedRow(int slot) {
  const int paper = slot % 32;
  if (paper > 17) return Paper_Values{};
  const int inSet = paper < 7 ? paper : paper - 7;
  const int32_t cut = inSet == 2 ? 1 : 0;
  const int32_t thickness = paper >= 14 ? 3 : (inSet >= 4 ? 2 : 1);
  return {1, 1, 0, 0, 0, 0, cut, thickness, 0, 0};
}

TEST(DetailDefaults, EveryRowFollowsTheRules) {
  for (int slot = 0; slot < kDetailDefaultRowCount; ++slot) {
    EXPECT_EQ(DetailDefaults[slot], ExpectedRow(slot)) << "slot " << slot;
  }
}

TEST(DetailDefaults, SpotRows) {
  struct Case {
    int slot;
    Paper_Values row;
  };
  const Case cases[] = {
      {0, {1, 1, 0, 0, 0, 0, 0, 1, 0, 0}},  {2, {1, 1, 0, 0, 0, 0, 1, 1, 0, 0}},
      {4, {1, 1, 0, 0, 0, 0, 0, 2, 0, 0}},  {9, {1, 1, 0, 0, 0, 0, 1, 1, 0, 0}},
      {13, {1, 1, 0, 0, 0, 0, 0, 2, 0, 0}}, {14, {1, 1, 0, 0, 0, 0, 0, 3, 0, 0}},
      {17, {1, 1, 0, 0, 0, 0, 0, 3, 0, 0}}, {18, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {31, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}, {34, {1, 1, 0, 0, 0, 0, 1, 1, 0, 0}},
      {49, {1, 1, 0, 0, 0, 0, 0, 3, 0, 0}}, {50, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {63, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(DetailDefaults[c.slot], c.row) << "slot " << c.slot;
}

TEST(PaperSlot, ComputedFromPaperInkSetAndResolution) {
  struct Case {
    int32_t paper;
    float resolution;
    int32_t inkSet;
    int32_t slot;
  };
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  const Case cases[] = {
      {10, 720.0f, 1, 49},  // Photo Quality, last paper
      {10, 360.0f, 1, 17},
      {0, 360.0f, 0, 0},
      {2, 360.0f, 0, 2},
      {6, 720.0f, 0, 38},
      {0, 720.0f, 5, 39},   // any non-zero ink set is the Photo Quality one
      {3, 300.0f, 1, 10},   // every resolution but 720 counts as 360
      {3, 719.99f, 0, 3},
      {-1, 360.0f, 0, -1},  // no selection in the paper list
      {kMax, 720.0f, 1, kMax},
      {kMin, 360.0f, 0, kMin},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ComputePaperSlot(c.paper, c.resolution, c.inkSet), c.slot)
        << c.paper << " " << c.resolution << " " << c.inkSet;
  }
}

TEST(PaperSlot, ProcessStartsAtZero) { EXPECT_EQ(PaperSlot, 0); }

TEST(DetailDefaultsRow, OnlySlotsInsideTheTableHaveARow) {
  EXPECT_EQ(DetailDefaultsRow(0), &DetailDefaults[0]);
  EXPECT_EQ(DetailDefaultsRow(49), &DetailDefaults[49]);
  EXPECT_EQ(DetailDefaultsRow(63), &DetailDefaults[63]);
  for (int32_t slot : {-1, 64, 1000, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
    EXPECT_EQ(DetailDefaultsRow(slot), nullptr) << slot;
  }
}

}  // namespace

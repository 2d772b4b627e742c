// The stored colour convention: the named colours' values and the way back to plain colours.
#include "properties/stored_colors.h"

#include <gtest/gtest.h>

namespace {

// The table holds eight rows with name ids 3 to 10 in order; the first row stores 0x000000 and the
// last stores 0xFFFFFF.
TEST(StoredColors, NamedColoursByStringId) {
  struct Case {
    unsigned id;
    uint32_t stored;
  };
  const Case expected[8] = {{3, 0x000000}, {4, 0x0000FF}, {5, 0x00FFFF}, {6, 0x00FF00},
                            {7, 0xFFFF00}, {8, 0xFF0000}, {9, 0xFF00FF}, {10, 0xFFFFFF}};
  for (int row = 0; row < 8; ++row) {
    EXPECT_EQ(NamedColors[row].name_id, expected[row].id) << row;
    EXPECT_EQ(NamedColors[row].stored, expected[row].stored) << row;
  }
}

// Only the exact values 0x000000 and 0xFFFFFF are swapped; neighbours such as 0xFFFFFE and
// 0x000001 pass through unchanged.
TEST(StoredColors, WhiteAndBlackAreExchangedEveryOtherValueIsPlain) {
  struct Case {
    uint32_t stored;
    uint32_t plain;
  };
  const Case cases[] = {
      {0x000000, 0xFFFFFF},  // White
      {0xFFFFFF, 0x000000},  // Black
      {0xFFFFFE, 0xFFFFFE},  {0x000001, 0x000001}, {0x0000FF, 0x0000FF},
      {0xFF00FF, 0xFF00FF},  {0x123456, 0x123456},
  };
  // std::hex prints the failing stored value in hexadecimal.
  for (const Case& c : cases) EXPECT_EQ(PlainColorOfStored(c.stored), c.plain) << std::hex << c.stored;
}

}  // namespace

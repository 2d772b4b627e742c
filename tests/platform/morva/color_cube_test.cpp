// The colour cube: which cubes validate, and the colour of each cube entry in its documented layout.
#include <morva/kt_color_cube.h>

#include <limits>

#include "frame/support/host_object_test.h"

namespace {

using ColorCubeTest = Host_Object_Test;

// Each case is built unvalidated and then validated once. Every size must be at least 2 and their
// product at most 256, so 8 x 8 x 4 = 256 passes and 8 x 8 x 5 = 320 fails. Gamma must be positive
// and finite. The product of 65536 x 65536 x 2 lies beyond 32 bits.
TEST_F(ColorCubeTest, ValidatesSizesUpTo256ColoursAndAPositiveGamma) {
  struct Case {
    KT_Int_RGB sizes;
    float gamma;
    bool valid;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {{6, 6, 6}, 1.0f, true},    {{2, 2, 2}, 1.0f, true},    {{8, 8, 4}, 1.0f, true},
      {{2, 2, 64}, 2.2f, true},   {{1, 6, 6}, 1.0f, false},   {{6, 0, 6}, 1.0f, false},
      {{6, 6, -6}, 1.0f, false},  {{8, 8, 5}, 1.0f, false},   {{257, 2, 2}, 1.0f, false},
      {{65536, 65536, 2}, 1.0f, false}, {{6, 6, 6}, 0.0f, false}, {{6, 6, 6}, -1.0f, false},
      {{6, 6, 6}, inf, false},    {{6, 6, 6}, nan, false},
  };
  for (const Case& c : cases) {
    KT_Color_Cube cube(c.sizes, c.gamma, 0);
    // The constructor alone leaves the cube unvalidated, whatever its sizes.
    EXPECT_FALSE(cube.is_valid());
    EXPECT_EQ(cube.validate(), c.valid) << c.sizes.red << " " << c.sizes.green << " " << c.sizes.blue << " " << c.gamma;
    EXPECT_EQ(cube.is_valid(), c.valid);
    // The entry count is the product of the sizes only once validation passes, and 0 otherwise.
    EXPECT_EQ(cube.entry_count(), c.valid ? c.sizes.red * c.sizes.green * c.sizes.blue : 0);
  }
}

TEST_F(ColorCubeTest, SixLevelCubeRunsRedSlowestAndBlueFastest) {
  KT_Color_Cube cube({6, 6, 6}, 1.0f, 0);
  ASSERT_TRUE(cube.validate());
  ASSERT_EQ(cube.entry_count(), 216);
  struct Case {
    int32_t n;
    uint8_t red, green, blue;
  };
  // n = (r * 6 + g) * 6 + b; level i is 51 * i.
  const Case cases[] = {
      {0, 0, 0, 0},       {1, 0, 0, 51},      {5, 0, 0, 255},     {6, 0, 51, 0},
      {36, 51, 0, 0},     {94, 102, 153, 204}, {180, 255, 0, 0},   {215, 255, 255, 255},
  };
  // Entry 94 splits as 2 * 36 + 3 * 6 + 4, so its levels 2, 3 and 4 give 102, 153 and 204, each
  // with alpha 255.
  for (const Case& c : cases) {
    EXPECT_EQ(cube.color(c.n), KT_Color(c.red, c.green, c.blue, 255)) << c.n;
  }
}

TEST_F(ColorCubeTest, GammaBendsTheInnerLevelsOnly) {
  KT_Color_Cube cube({3, 2, 2}, 2.0f, 0);
  ASSERT_TRUE(cube.validate());
  // 255 * sqrt(0.5) = 180.31; the ends stay 0 and 255.
  EXPECT_EQ(cube.color(4), KT_Color(180, 0, 0, 255));
  EXPECT_EQ(cube.color(11), KT_Color(255, 255, 255, 255));
}

TEST_F(ColorCubeTest, NewSizesNeedANewValidationButANewFirstIndexDoesNot) {
  KT_Color_Cube cube({2, 2, 2}, 1.0f, 0);
  ASSERT_TRUE(cube.validate());
  // Moving the first index keeps the cube valid. New sizes drop both the validity and the entry
  // count until the next validate.
  cube.set_first_index(1);
  EXPECT_TRUE(cube.is_valid());
  EXPECT_EQ(cube.first_index(), 1);
  cube.set_sizes({6, 6, 6});
  EXPECT_FALSE(cube.is_valid());
  EXPECT_EQ(cube.entry_count(), 0);
  EXPECT_EQ(cube.color(0), KT_Color(0, 0, 0, 255)) << "an unvalidated cube has no colours";
  ASSERT_TRUE(cube.validate());
  EXPECT_EQ(cube.entry_count(), 216);
}

TEST_F(ColorCubeTest, EntriesOutsideTheCubeAreOpaqueBlack) {
  KT_Color_Cube cube({2, 2, 2}, 1.0f, 0);
  ASSERT_TRUE(cube.validate());
  for (int32_t n : {-1, 8, std::numeric_limits<int32_t>::max()}) {
    EXPECT_EQ(cube.color(n), KT_Color(0, 0, 0, 255)) << n;
  }
}

}  // namespace

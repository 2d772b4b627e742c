// round_float_to_int: nearest integer with halves upwards, exact for every float, bounded outside
// the 32-bit range.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "driver/round_float_to_int.h"

namespace {

// Pairs a float with the integer it must round to; both loops pass each pair through rounded() and
// print the float when they disagree.
struct Rounding {
  float value;
  int32_t expected;
};

int32_t rounded(float value) {
  // Starts at 12345, which no case expects, so a call that never writes its output fails the check
  // instead of matching by chance.
  int32_t result = 12345;
  round_float_to_int(&value, &result);
  return result;
}

// Halves go upwards, towards positive infinity, not away from zero: 2.5 gives 3 but -2.5 gives -2,
// and -0.5 gives 0.
TEST(Round_Float_To_Int, RoundsToTheNearestWithHalvesUpwards) {
  const Rounding cases[] = {
      {0.5f, 1},
      {-0.5f, 0},
      {std::nextafter(0.5f, 0.0f), 0},  // 0.49999997: a float addition of 0.5 would give 1
      {-std::nextafter(0.5f, 0.0f), 0},
      {-0.75f, -1},
      {2.5f, 3},
      {-2.5f, -2},
      {-2.6f, -3},
      {2933.8584f, 2934},
      {42.51969f, 43},
      {4166.929f, 4167},
      {5952.756f, 5953},
      {8418.898f, 8419},
      {0.0f, 0},
      {-0.0f, 0},
      {1.0e-45f, 0},  // subnormal
      {1.0f, 1},
      {-1.0f, -1},
      {8388607.5f, 8388608},    // the last float with a half
      {-8388607.5f, -8388607},
      {16777215.0f, 16777215},
      {2147483520.0f, 2147483520},  // the largest float below 2^31
      {-2147483648.0f, std::numeric_limits<int32_t>::min()},
  };
  for (const Rounding& rounding : cases) {
    EXPECT_EQ(rounded(rounding.value), rounding.expected) << rounding.value;
  }
}

// Saturates outside the 32-bit range: 2147483648.0f, one past INT32_MAX, already gives INT32_MAX,
// and -3.0e9f gives INT32_MIN.
TEST(Round_Float_To_Int, ValuesBeyondTheRangeAreBoundedAndNanIsZero) {
  const Rounding cases[] = {
      {2147483648.0f, std::numeric_limits<int32_t>::max()},
      {3.0e9f, std::numeric_limits<int32_t>::max()},
      {-3.0e9f, std::numeric_limits<int32_t>::min()},
      {1.0e30f, std::numeric_limits<int32_t>::max()},
      {std::numeric_limits<float>::infinity(), std::numeric_limits<int32_t>::max()},
      {-std::numeric_limits<float>::infinity(), std::numeric_limits<int32_t>::min()},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const Rounding& rounding : cases) {
    EXPECT_EQ(rounded(rounding.value), rounding.expected) << rounding.value;
  }
}

}  // namespace

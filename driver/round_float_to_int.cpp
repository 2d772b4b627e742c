// Rounding of the printable bounds to whole dots.
#include "driver/round_float_to_int.h"

#include <bit>
#include <limits>

void round_float_to_int(const float* value, int32_t* result) {
  const uint32_t bits = std::bit_cast<uint32_t>(*value);
  const bool negative = (bits >> 31) != 0;
  const int exponent = static_cast<int>((bits >> 23) & 0xFF);
  const uint32_t fraction = bits & 0x7FFFFF;

  if (exponent == 0xFF) {  // infinity or NaN
    *result = fraction != 0 ? 0 : negative ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
    return;
  }
  if (exponent < 126) {  // zero, subnormal or any magnitude below 0.5
    *result = 0;
    return;
  }
  // The magnitude is significand * 2^(exponent - 150) with a 24-bit significand; exponent 126 is
  // the range [0.5, 1).
  const int64_t significand = int64_t{fraction} | 0x800000;
  const int shift = 150 - exponent;
  constexpr int64_t kLimit = int64_t{1} << 32;  // beyond every 32-bit result
  int64_t rounded;
  if (shift > 0) {
    // Halves go upwards: towards +infinity, so a negative half goes towards zero.
    const int64_t half = int64_t{1} << (shift - 1);
    rounded = negative ? -((significand - half + ((int64_t{1} << shift) - 1)) >> shift)
                       : (significand + half) >> shift;
  } else {
    rounded = -shift >= 32 - 23 ? kLimit : significand << -shift;
    if (negative) rounded = -rounded;
  }
  if (rounded > std::numeric_limits<int32_t>::max()) rounded = std::numeric_limits<int32_t>::max();
  if (rounded < std::numeric_limits<int32_t>::min()) rounded = std::numeric_limits<int32_t>::min();
  *result = static_cast<int32_t>(rounded);
}

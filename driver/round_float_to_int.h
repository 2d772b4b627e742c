// round_float_to_int: a float rounded to the nearest integer, halves upwards, without a float addition.
#pragma once

#include <cstdint>

// *result := floor(*value + 0.5), worked out exactly from the float's sign, exponent and
// significand: every magnitude below 0.5 gives 0 (also the largest float below 0.5, which a float
// addition of 0.5 would round up to 1). Values outside the 32-bit range give INT32_MIN or
// INT32_MAX, and a NaN gives 0, so that no input leads to an undefined conversion.
void round_float_to_int(const float* value, int32_t* result);

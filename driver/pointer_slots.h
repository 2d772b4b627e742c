// The pointer slots of the blocks and band records that the print module reads: as wide as the
// build's pointers, 4 bytes in a 32-bit build and 8 bytes, 8-aligned, in a 64-bit one. The fields
// after a pointer slot move with it, and only the 64-bit layout needs fillers.
#pragma once

#include <cstddef>
#include <cstdint>

#if INTPTR_MAX == INT64_MAX
#define LX9R_POINTER_SLOTS_64 1
#elif INTPTR_MAX == INT32_MAX
#define LX9R_POINTER_SLOTS_64 0
#else
#error "the print module's blocks have a layout for 32-bit and for 64-bit pointers only"
#endif

// A field's offset in this build's layout: `offset32` with 4-byte pointers, `offset64` with 8-byte ones.
constexpr std::size_t block_offset(std::size_t offset32, std::size_t offset64) {
  return LX9R_POINTER_SLOTS_64 ? offset64 : offset32;
}

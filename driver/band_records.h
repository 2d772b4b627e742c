// The records that the page job hands to the print module's BandOut with every band, in the layout
// the module reads (little-endian, pointer slots pointer-sized and naturally aligned, for 32-bit and
// for 64-bit pointers: pointer_slots.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "driver/pointer_slots.h"

// A rectangle of a band; right and bottom lie one past the last column and row.
struct BandRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// Where the band's lines lie: `stride` bytes from one line to the next, from `lines` on.
struct BandBuffer {
  int32_t stride = 0;
#if LX9R_POINTER_SLOTS_64
  uint32_t padding_04 = 0;  // aligns the pointer
#endif
  const void* lines = nullptr;
};

// Three values the job always sends as 0.
struct BandExtra {
  int32_t value_0 = 0;
  int32_t value_1 = 0;
  int32_t value_2 = 0;
};

static_assert(offsetof(BandRect, left) == 0x0 && offsetof(BandRect, top) == 0x4 && offsetof(BandRect, right) == 0x8 &&
              offsetof(BandRect, bottom) == 0xC && sizeof(BandRect) == 16);
static_assert(offsetof(BandBuffer, stride) == 0x0 && offsetof(BandBuffer, lines) == block_offset(0x4, 0x8) &&
              sizeof(BandBuffer) == block_offset(8, 16));
static_assert(offsetof(BandExtra, value_0) == 0x0 && offsetof(BandExtra, value_1) == 0x4 &&
              offsetof(BandExtra, value_2) == 0x8 && sizeof(BandExtra) == 12);
static_assert(std::has_unique_object_representations_v<BandRect> &&
              std::has_unique_object_representations_v<BandBuffer> &&
              std::has_unique_object_representations_v<BandExtra>);

// The page serial number's step: it counts pages and image requests and is never 0.
#pragma once

#include <cstdint>

// `serial` + 1, wrapping through the 32 bits; 0 is skipped, so -1 is followed by 1.
constexpr int32_t next_picture_serial(int32_t serial) {
  auto next = static_cast<uint32_t>(serial) + 1u;
  if (next == 0u) ++next;
  return static_cast<int32_t>(next);
}

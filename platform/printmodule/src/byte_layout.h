// Reading little-endian fields out of the raw bytes of a parameter block, by offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace byte_layout {

// Pointer slots are as wide as the caller's pointers: 4 bytes in a 32-bit process, 8 bytes and
// 8-aligned in a 64-bit one. The fields after a slot move with it.
static_assert(sizeof(void*) == 4 || sizeof(void*) == 8, "blocks are laid out for 32- or 64-bit pointers");

// A field's offset in this process's layout: `offset32` with 4-byte pointers, `offset64` with 8-byte ones.
constexpr size_t at(size_t offset32, size_t offset64) { return sizeof(void*) == 8 ? offset64 : offset32; }

inline uint16_t u16(const unsigned char* base, size_t offset) {
  return static_cast<uint16_t>(base[offset] | base[offset + 1] << 8);
}

inline uint32_t u32(const unsigned char* base, size_t offset) {
  return static_cast<uint32_t>(base[offset]) | static_cast<uint32_t>(base[offset + 1]) << 8 |
         static_cast<uint32_t>(base[offset + 2]) << 16 | static_cast<uint32_t>(base[offset + 3]) << 24;
}

inline int32_t i32(const unsigned char* base, size_t offset) { return static_cast<int32_t>(u32(base, offset)); }

// A pointer slot holds the address in the machine's own order and width; `Pointer` is the type of
// what it points to (bytes, or a function for a callback slot).
template <class Pointer = const unsigned char*>
inline Pointer pointer(const unsigned char* base, size_t offset) {
  static_assert(std::is_pointer_v<Pointer> && sizeof(Pointer) == sizeof(void*));
  Pointer value;
  std::memcpy(&value, base + offset, sizeof value);
  return value;
}

}  // namespace byte_layout

// How the colour keys hold a colour: a COLORREF 0x00BBGGRR, except that white is stored as all
// zero bits and black as all one bits. Shared by the dialogs that store and the driver that reads.
#pragma once

#include <cstdint>

inline constexpr uint32_t kStoredWhite = 0x000000;
inline constexpr uint32_t kStoredBlack = 0xFFFFFF;

// A named colour of the colour combos: its name's string id (plug-in resources) and stored value.
struct Named_Color {
  unsigned name_id;
  uint32_t stored;
};

// "White" (3) to "Black" (10), in the combos' order; every one but White and Black is a plain
// COLORREF.
extern const Named_Color NamedColors[8];

// The plain COLORREF of a stored value: white and black exchanged, every other value as it is.
uint32_t PlainColorOfStored(uint32_t stored) noexcept;

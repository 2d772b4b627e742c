// The ten per-paper values of the advanced definitions file in tag order, their value text, and
// the built-in default rows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Tag order: the order of the pieces of a value text and of the ten values wherever they travel
// together.
enum class Paper_Value : int {
  Gamma,       // GammaMode: row index in GammaOptions
  BothWay,     // BothSideProcess: 0 or 1
  InkDensity,  // InkDensity
  DelayTime,   // PathDelayTime
  FeedOffset,  // FeedOffset
  Vacuum,      // VacuumIndex
  AdjustMode,  // CutAdjustMode
  PaperThick,  // PaperThick
  Gap,         // PlatenGapMode
  Roller,      // EjectRollerMode
};

inline constexpr int kPaperValueCount = 10;

using Paper_Values = std::array<int32_t, kPaperValueCount>;

// The tag name of each value ("gamma" ... "roller"), in tag order. Static texts.
extern const char* const PaperValueTags[kPaperValueCount];

// Entries per resolution: paper01 to paper07 for the 7 papers of ink set 0, paper08 to paper18
// for the 11 of ink set 1.
inline constexpr int kPaperEntryCount = 18;

// One row per entry, paper01 to paper18.
using Paper_Value_Rows = std::array<Paper_Values, kPaperEntryCount>;

// The built-in rows at 360 and at 720 dpi (the two are equal).
extern const Paper_Value_Rows DefaultPaperValues360;
extern const Paper_Value_Rows DefaultPaperValues720;

// Reads a value text as the C library's atoi does (leading blanks, an optional sign, digits up to
// the first other character; no digits give 0), except that a number beyond 32 bits is held at
// INT32_MIN or INT32_MAX instead of overflowing.
int32_t ReadSettingsNumber(std::string_view text) noexcept;

// Parses the ten value tags of an entry text in tag order ("<gamma>" to its "</gamma>", and so
// on). 1 when all ten are found; 0 at the first missing one, or the first whose content reaches
// kValueTextLimit, the values before it written and the rest untouched.
int ParsePaperValues(std::string_view entry, Paper_Values* values);

// Replaces *text with the value text of `values`: the ten pieces "<gamma>%d</gamma>" ...
// "<roller>%d</roller>" with nothing between them.
void FormatPaperValues(std::string* text, const Paper_Values& values);

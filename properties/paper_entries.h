// PaperEntryTexts: the 36 entries of the advanced definitions file held in memory while the
// custom-properties dialog runs, and loading and storing the ten values of one of them.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "properties/paper_values.h"

inline constexpr int kPaperEntryTextCount = 2 * kPaperEntryCount;

// Process-wide, empty at load. Text 2 x (n - 1) holds entry n of the dpi360 section, text
// 2 x (n - 1) + 1 entry n of the dpi720 section: either the content extracted from a file or the
// bare value text of a store; both parse alike.
extern std::array<std::string, kPaperEntryTextCount> PaperEntryTexts;

// The entry text of a paper kind of an ink set (0 or other) at `resolution`: only 360.0 and 720.0
// dpi, kinds 0 to 6 of ink set 0 and 0 to 10 of ink set 1 have one; null for anything else, so an
// index out of range never reaches another paper's entry.
std::string* PaperEntryBuffer(float resolution, int inkSet, int paperKind);

// ParsePaperValues of the entry's text into *values; *values untouched when the entry has no
// buffer, and as ParsePaperValues leaves it when a tag is missing.
void LoadPaperValues(int paperKind, float resolution, int inkSet, Paper_Values* values);

// Replaces the entry's text with the value text of `values`; nothing changes when the entry has
// no buffer.
void StorePaperValues(int paperKind, float resolution, int inkSet, const Paper_Values& values);

// Fills every entry text from `text` with ExtractPaperEntry, in the order paper01 of dpi360,
// paper01 of dpi720, paper02 of dpi360 and so on; an entry that is not found keeps its text.
void ExtractPaperEntries(std::string_view text);

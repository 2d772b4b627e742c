// The whole text of the advanced definitions file "zarvo9r.px_": the names of its sections and
// entries, validation, extraction of one entry, and composing a whole text from value rows.
#pragma once

#include <string>
#include <string_view>

#include "properties/paper_values.h"

// The two sections, one per resolution.
inline constexpr char kSection360[] = "dpi360";
inline constexpr char kSection720[] = "dpi720";

// The entry number (1 to 18) of a paper kind of an ink set: kind + 1 for ink set 0 (kinds 0 to 6),
// kind + 8 for any other ink set (kinds 0 to 10); 0 for a kind outside the ink set's list.
int PaperEntryNumber(int inkSet, int paperKind) noexcept;

// "paper01" to "paper18" for the entry numbers 1 to 18.
std::string PaperEntryName(int entryNumber);

// Finds the section "<sectionName>" in `text`, then the entry "<entryName>" in that section's
// content, and copies the entry's content into *entry: 0 when both are found, -1 otherwise with
// *entry unchanged. A section or entry that reaches its limit (settings_limits.h) counts as not
// found.
int ExtractPaperEntry(std::string_view text, std::string_view entryName, std::string_view sectionName,
                      std::string* entry);

// Within a section's content, the entry of `paperKind` of `inkSet` (0 or other): 1 when it is
// found, within its limit, and holds all ten value tags, parsed into *values; 0 at the first thing
// missing (*values then as ParsePaperValues leaves it).
int ValidatePaperEntry(std::string_view section, int inkSet, int paperKind, Paper_Values* values);

// 1 when `text` is valid: "<zarvo>" with "</zarvo>" after it; the sections "dpi360" and "dpi720"
// each found, each holding the 18 entries with all ten value tags. Values are parsed but neither
// their form nor their range is tested; other text anywhere is accepted. 0 otherwise, and also
// when the text, a section, an entry or a value reaches its limit. A zero byte ends the text.
int ValidateSettingsText(std::string_view text);

// The text as the system writes it: 114 lines, the dpi360 section from `rows360` and the dpi720
// section from `rows720`, each value text formatted by FormatPaperValues.
std::string ComposeSettingsText(const Paper_Value_Rows& rows360, const Paper_Value_Rows& rows720);

// ComposeSettingsText of the default rows (8991 bytes).
std::string DefaultSettingsText();

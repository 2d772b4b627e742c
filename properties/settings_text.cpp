// Validation, entry extraction and composition of the advanced definitions file's text.
#include "properties/settings_text.h"

#include <cstdio>

#include "properties/settings_limits.h"
#include "properties/settings_tags.h"

namespace {

// Together these give 7 + 11 = 18 = kPaperEntryCount: paper01 to paper07, then paper08 to paper18.
constexpr int kInkSet0Papers = 7;
constexpr int kInkSet1Papers = 11;

// The content of "<name>" in `text` when found and under `limit`.
bool extract_within(std::string_view text, std::string_view name, size_t limit, std::string* content) {
  // The tag is extracted into a local first, so *content stays unchanged when it is missing or too
  // long. With limit 1024, a content of 1023 bytes passes and one of 1024 fails.
  std::string found;
  if (ExtractNamedTag(text, name, &found) != kTagFound || !FitsLimit(found.size(), limit)) return false;
  *content = std::move(found);
  return true;
}

// Every entry of both ink sets in entry order; all are checked.
bool section_entries_valid(std::string_view section) {
  bool valid = true;
  Paper_Values values{};
  // Using &= instead of && keeps checking the entries after a failure. values is only scratch
  // space, overwritten by each entry.
  for (int kind = 0; kind < kInkSet0Papers; ++kind) valid &= ValidatePaperEntry(section, 0, kind, &values) == 1;
  for (int kind = 0; kind < kInkSet1Papers; ++kind) valid &= ValidatePaperEntry(section, 1, kind, &values) == 1;
  return valid;
}

bool section_valid(std::string_view text, std::string_view name) {
  std::string section;
  return extract_within(text, name, kSectionTextLimit, &section) && section_entries_valid(section);
}

void append_section(std::string* text, const char* name, const Paper_Value_Rows& rows) {
  *text += "  <" + std::string(name) + ">\n";
  std::string values;
  // values is reused, since FormatPaperValues replaces its text on each pass. rows[number - 1]
  // maps entry 1 to row 0.
  for (int number = 1; number <= kPaperEntryCount; ++number) {
    const std::string entry = PaperEntryName(number);
    FormatPaperValues(&values, rows[number - 1]);
    *text += "    <" + entry + ">\n      " + values + "\n    </" + entry + ">\n";
  }
  *text += "  </" + std::string(name) + ">\n";
}

}  // namespace

int PaperEntryNumber(int inkSet, int paperKind) noexcept {
  const int papers = inkSet == 0 ? kInkSet0Papers : kInkSet1Papers;
  if (paperKind < 0 || paperKind >= papers) return 0;
  // For example, ink set 1 kind 0 gives 8 (paper08) and kind 10 gives 18. Every ink set other than
  // 0 uses the 11-paper list.
  return inkSet == 0 ? paperKind + 1 : paperKind + 8;
}

std::string PaperEntryName(int entryNumber) {
  char name[16];
  // Two digits, zero-padded: 7 gives "paper07" and 18 gives "paper18".
  std::snprintf(name, sizeof name, "paper%02d", entryNumber);
  return name;
}

int ExtractPaperEntry(std::string_view text, std::string_view entryName, std::string_view sectionName,
                      std::string* entry) {
  std::string section;
  if (!extract_within(text, sectionName, kSectionTextLimit, &section)) return -1;
  // The entry is searched only in the copied section content, so a paperNN placed outside that
  // section is never taken.
  return extract_within(section, entryName, kEntryTextLimit, entry) ? 0 : -1;
}

int ValidatePaperEntry(std::string_view section, int inkSet, int paperKind, Paper_Values* values) {
  const int number = PaperEntryNumber(inkSet, paperKind);
  std::string entry;
  // A kind outside the list gives number 0 and fails before any search, leaving *values untouched.
  if (number == 0 || !extract_within(section, PaperEntryName(number), kEntryTextLimit, &entry)) return 0;
  return ParsePaperValues(entry, values);
}

int ValidateSettingsText(std::string_view text) {
  // The text is cut at the first zero byte before it is measured, so bytes after a zero count
  // neither toward the limit nor toward validity.
  text = text.substr(0, text.find('\0'));
  // A text beyond the limit is not searched at all.
  if (!FitsLimit(text.size(), kSettingsTextLimit)) return 0;
  size_t begin = 0;
  size_t end = 0;
  // Every check runs even after one fails. The two sections are searched in the whole text, not
  // only inside the zarvo tags.
  bool valid = FindTagRange(text, "<zarvo>", "</zarvo>", 0, &begin, &end) == kTagFound;
  valid &= section_valid(text, kSection360);
  valid &= section_valid(text, kSection720);
  return valid ? 1 : 0;
}

std::string ComposeSettingsText(const Paper_Value_Rows& rows360, const Paper_Value_Rows& rows720) {
  std::string text = "<zarvo>\n";
  append_section(&text, kSection360, rows360);
  append_section(&text, kSection720, rows720);
  text += "</zarvo>\n";
  return text;
}

std::string DefaultSettingsText() { return ComposeSettingsText(DefaultPaperValues360, DefaultPaperValues720); }

// The in-memory entries of the advanced definitions file.
#include "properties/paper_entries.h"

#include "properties/settings_text.h"

// Each entry number has two texts, dpi360 then dpi720.
std::array<std::string, kPaperEntryTextCount> PaperEntryTexts;

std::string* PaperEntryBuffer(float resolution, int inkSet, int paperKind) {
  // PaperEntryNumber gives 0 for a kind that has no entry in that ink set.
  const int number = PaperEntryNumber(inkSet, paperKind);
  if (number == 0) return nullptr;
  // The comparisons are exact: entry 3 at 720 dpi is text 5, while 600 dpi gives null.
  if (resolution == 360.0f) return &PaperEntryTexts[2 * (number - 1)];
  if (resolution == 720.0f) return &PaperEntryTexts[2 * (number - 1) + 1];
  return nullptr;
}

void LoadPaperValues(int paperKind, float resolution, int inkSet, Paper_Values* values) {
  if (const std::string* entry = PaperEntryBuffer(resolution, inkSet, paperKind)) ParsePaperValues(*entry, values);
}

void StorePaperValues(int paperKind, float resolution, int inkSet, const Paper_Values& values) {
  if (std::string* entry = PaperEntryBuffer(resolution, inkSet, paperKind)) FormatPaperValues(entry, values);
}

void ExtractPaperEntries(std::string_view text) {
  for (int number = 1; number <= kPaperEntryCount; ++number) {
    const std::string name = PaperEntryName(number);
    // Entry 1 fills texts 0 and 1, and entry 18 fills texts 34 and 35.
    ExtractPaperEntry(text, name, kSection360, &PaperEntryTexts[2 * (number - 1)]);
    ExtractPaperEntry(text, name, kSection720, &PaperEntryTexts[2 * (number - 1) + 1]);
  }
}

// The option tables and paper lists of the English build, and the row lookups over them.
#include "properties/option_tables.h"

// The stored gamma is a row, so row 1 ("1.8") gives code 180; the default rows hold gamma 1.
const OptionEntry GammaOptions[4] = {
    {L"1.5", 150},
    {L"1.8", 180},
    {L"2.2", 220},
    {L"", 0},
};

// Here row and code differ: row 1 ("Vivid") gives code 2.
const OptionEntry QualityOptions[3] = {
    {L"Photo-realistic", 0},
    {L"Vivid", 2},
    {L"", 0},
};

// In the cut, platen and eject tables each row's code equals its row.
const OptionEntry CutMethodOptions[5] = {
    {L"Standard", 0},
    {L"Thin Paper", 1},
    {L"Thick Paper, Fast", 2},
    {L"Thick Paper, Slow", 3},
    {L"", 0},
};

// "Wider" comes before "Wide", so a prefix match on "Wide" lands on row 1, not row 2.
const OptionEntry PlatenGapOptions[6] = {
    {L"Auto", 0},
    {L"Wider", 1},
    {L"Wide", 2},
    {L"Standard", 3},
    {L"Narrow", 4},
    {L"", 0},
};

const OptionEntry EjectRollerOptions[5] = {
    {L"Auto", 0},
    {L"Starwheel-Sheet", 1},
    {L"Starwheel-Roll Curled", 2},
    {L"No Roller-Roll Normal", 3},
    {L"", 0},
};

// Each list closes with an empty name, where PaperKindCount stops: seven papers here, eleven in
// the next list.
const PaperKindName PaperKindNames4c[8] = {
    L"Plain Paper",
    L"Coated Paper",
    L"Heavyweight Coated Paper",
    L"Glossy Film",
    L"Backlit Film",
    L"Synthetic Paper",
    L"Canvas",
    L"",
};

const PaperKindName PaperKindNames7c[12] = {
    L"Plain Paper",
    L"Coated Paper",
    L"Heavyweight Coated Paper",
    L"Glossy Film",
    L"Backlit Film",
    L"Synthetic Paper",
    L"Canvas",
    L"Photo Paper Glossy",
    L"Photo Paper Semigloss",
    L"Photo Paper Luster",
    L"Fine Art Matte Paper",
    L"",
};

// Counts up to the first empty name; CutMethodOptions gives 4.
int OptionRowCount(const OptionEntry* table) noexcept {
  int rows = 0;
  while (table[rows].name[0] != L'\0') ++rows;
  return rows;
}

int PaperKindCount(const PaperKindName* names) noexcept {
  int rows = 0;
  while (names[rows][0] != L'\0') ++rows;
  return rows;
}

// The closing row is never reached: PlatenGapOptions index 5 fails, while index 4 gives code 4.
bool OptionCodeAt(const OptionEntry* table, int32_t index, int32_t* code) noexcept {
  if (index < 0 || index >= OptionRowCount(table)) return false;
  *code = table[index].code;
  return true;
}

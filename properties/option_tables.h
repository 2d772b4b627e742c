// The option tables whose rows the dialogs list by name and the driver turns into codes, and the
// paper lists of the two ink sets. Constant static data, shared by the driver and the dialogs.
#pragma once

#include <cstdint>

// Wide characters of a display name, terminator included.
inline constexpr int kOptionNameLength = 60;

// One row: a display name (zero-terminated inside the field) and the code the print module takes.
// A table ends with a row whose name is empty.
struct OptionEntry {
  wchar_t name[kOptionNameLength];
  int32_t code;
};

// The stored setting is a row index; each array holds its rows and the closing empty row.
extern const OptionEntry GammaOptions[4];        // GammaMode_360 / _720
extern const OptionEntry QualityOptions[3];      // ColorCorrectMode
extern const OptionEntry CutMethodOptions[5];    // CutAdjustMode_360 / _720
extern const OptionEntry PlatenGapOptions[6];    // PlatenGapMode_360 / _720
extern const OptionEntry EjectRollerOptions[5];  // EjectRollerMode_360 / _720

// A paper list: display names without codes, the row index being the paper kind; it ends with an
// empty name.
using PaperKindName = wchar_t[kOptionNameLength];

// Ink set 0 (PaperKindMode_4c) and ink set 1 (PaperKindMode_7c); the first seven names of the
// second list are those of the first, in the same order.
extern const PaperKindName PaperKindNames4c[8];
extern const PaperKindName PaperKindNames7c[12];

// Rows before the closing empty row.
int OptionRowCount(const OptionEntry* table) noexcept;
int PaperKindCount(const PaperKindName* names) noexcept;

// The code of row `index` into `code`; false, `code` untouched, for an index outside the table's
// rows (a stored index is used as it was stored, so it may lie anywhere).
bool OptionCodeAt(const OptionEntry* table, int32_t index, int32_t* code) noexcept;

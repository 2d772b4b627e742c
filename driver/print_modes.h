// The print-mode tables: per ink set and colour mode, two rows per paper kind (360 dpi, then every
// other resolution) of the eighteen words that the job, print-mode and page blocks carry.
#pragma once

#include <cstdint>

inline constexpr int kPrintModeWords = 18;

struct PrintModeRow {
  int32_t word[kPrintModeWords];
};

// CartrigeOpt 0 is ink set 0; any other value is ink set 1.
enum class Ink_Set { set0, set1 };
Ink_Set InkSetOf(int32_t cartridge_option) noexcept;

struct PrintModeTable {
  const PrintModeRow* rows;
  int32_t row_count;
};

// The table of `ink_set` in colour or in monochrome.
const PrintModeTable& PrintModeTableOf(Ink_Set ink_set, bool colour) noexcept;

// 2 x paper kind, plus 1 at every resolution but 360 dpi. A paper kind outside the ink set's paper
// list (PaperKindNames4c or PaperKindNames7c) counts as the key's default.
int32_t PrintModeRowIndex(Ink_Set ink_set, int32_t paper_kind, int32_t dpi) noexcept;

// Row `row` of `table`; row 0 when `row` lies outside it.
const PrintModeRow& PrintModeRowAt(const PrintModeTable& table, int32_t row) noexcept;

// The print-mode tables of the two ink sets in colour and monochrome, and the choice of a row.
#include "driver/print_modes.h"

#include <iterator>

#include "properties/custom_data_keys.h"
#include "properties/option_tables.h"

namespace {

// Words 0 (media code), 13 and 15 and the 360-dpi words 7 to 9 follow the paper kind; monochrome
// differs from colour in words 4 and 11 only.
const PrintModeRow InkSet0ColorModes[14] = {
    {{1, 11, 7, 1, 1, 360, 360, 720, 360, 3, 2, 2, 1024, 1, 100, 0, 0, 0}},  // paper kind 0, 360 dpi
    {{1, 11, 7, 1, 1, 720, 720, 720, 720, 1, 2, 2, 1024, 1, 100, 0, 0, 0}},  // paper kind 0, 720 dpi
    {{332, 11, 7, 1, 1, 360, 360, 720, 360, 3, 2, 2, 1024, 1, 100, 0, 0, 0}},  // paper kind 1, 360 dpi
    {{332, 11, 7, 1, 1, 720, 720, 720, 720, 1, 2, 2, 1024, 1, 100, 0, 0, 0}},  // paper kind 1, 720 dpi
    {{305, 11, 7, 1, 1, 360, 360, 720, 360, 3, 2, 2, 1024, 1, 100, 1, 0, 0}},  // paper kind 2, 360 dpi
    {{305, 11, 7, 1, 1, 720, 720, 720, 720, 1, 2, 2, 1024, 1, 100, 1, 0, 0}},  // paper kind 2, 720 dpi
    {{318, 11, 7, 1, 1, 360, 360, 360, 720, 1, 2, 2, 1024, 1, 100, 0, 0, 0}},  // paper kind 3, 360 dpi
    {{318, 11, 7, 1, 1, 720, 720, 720, 720, 1, 2, 2, 1024, 1, 100, 0, 0, 0}},  // paper kind 3, 720 dpi
    {{306, 11, 7, 1, 1, 360, 360, 360, 720, 3, 2, 2, 1024, 2, 100, 0, 0, 0}},  // paper kind 4, 360 dpi
    {{306, 11, 7, 1, 1, 720, 720, 720, 720, 1, 2, 2, 1024, 2, 100, 0, 0, 0}},  // paper kind 4, 720 dpi
    {{274, 11, 7, 1, 1, 360, 360, 360, 720, 3, 2, 2, 1024, 2, 100, 0, 0, 0}},  // paper kind 5, 360 dpi
    {{274, 11, 7, 1, 1, 720, 720, 720, 720, 1, 2, 2, 1024, 2, 100, 0, 0, 0}},  // paper kind 5, 720 dpi
    {{330, 11, 7, 1, 1, 360, 360, 360, 720, 1, 2, 2, 1024, 2, 100, 0, 0, 0}},  // paper kind 6, 360 dpi
    {{330, 11, 7, 1, 1, 720, 720, 720, 720, 1, 2, 2, 1024, 2, 100, 0, 0, 0}},  // paper kind 6, 720 dpi
};

const PrintModeRow InkSet1ColorModes[22] = {
    {{1, 1, 7, 6, 6, 360, 360, 360, 360, 1, 2, 2, 1024, 1, 100, 0, 0, 0}},  // paper kind 0, 360 dpi
    {{1, 1, 7, 6, 6, 720, 720, 720, 720, 1, 2, 2, 1024, 1, 100, 0, 0, 0}},  // paper kind 0, 720 dpi
    {{332, 1, 7, 6, 6, 360, 360, 720, 360, 3, 2, 2, 1024, 1, 100, 0, 0, 0}},  // paper kind 1, 360 dpi
    {{332, 1, 7, 6, 6, 720, 720, 720, 720, 1, 2, 2, 1024, 1, 100, 0, 0, 0}},  // paper kind 1, 720 dpi
    {{305, 1, 7, 6, 6, 360, 360, 720, 360, 3, 2, 2, 1024, 1, 100, 1, 0, 0}},  // paper kind 2, 360 dpi
    {{305, 1, 7, 6, 6, 720, 720, 720, 720, 1, 2, 2, 1024, 1, 100, 1, 0, 0}},  // paper kind 2, 720 dpi
    {{318, 1, 7, 6, 6, 360, 360, 360, 720, 1, 2, 2, 1024, 1, 100, 0, 0, 0}},  // paper kind 3, 360 dpi
    {{318, 1, 7, 6, 6, 720, 720, 720, 720, 1, 2, 2, 1024, 1, 100, 0, 0, 0}},  // paper kind 3, 720 dpi
    {{306, 1, 7, 6, 6, 360, 360, 360, 720, 3, 2, 2, 1024, 2, 100, 0, 0, 0}},  // paper kind 4, 360 dpi
    {{306, 1, 7, 6, 6, 720, 720, 720, 720, 1, 2, 2, 1024, 2, 100, 0, 0, 0}},  // paper kind 4, 720 dpi
    {{274, 1, 7, 6, 6, 360, 360, 360, 720, 3, 2, 2, 1024, 2, 100, 0, 0, 0}},  // paper kind 5, 360 dpi
    {{274, 1, 7, 6, 6, 720, 720, 720, 720, 1, 2, 2, 1024, 2, 100, 0, 0, 0}},  // paper kind 5, 720 dpi
    {{330, 1, 7, 6, 6, 360, 360, 360, 720, 1, 2, 2, 1024, 2, 100, 0, 0, 0}},  // paper kind 6, 360 dpi
    {{330, 1, 7, 6, 6, 720, 720, 720, 720, 1, 2, 2, 1024, 2, 100, 0, 0, 0}},  // paper kind 6, 720 dpi
    {{321, 1, 7, 6, 6, 360, 360, 360, 720, 1, 2, 2, 1024, 3, 100, 0, 0, 0}},  // paper kind 7, 360 dpi
    {{321, 1, 7, 6, 6, 720, 720, 720, 720, 1, 2, 2, 1024, 3, 100, 0, 0, 0}},  // paper kind 7, 720 dpi
    {{307, 1, 7, 6, 6, 360, 360, 360, 720, 1, 2, 2, 1024, 3, 100, 0, 0, 0}},  // paper kind 8, 360 dpi
    {{307, 1, 7, 6, 6, 720, 720, 720, 720, 1, 2, 2, 1024, 3, 100, 0, 0, 0}},  // paper kind 8, 720 dpi
    {{308, 1, 7, 6, 6, 360, 360, 360, 720, 1, 2, 2, 1024, 3, 100, 0, 0, 0}},  // paper kind 9, 360 dpi
    {{308, 1, 7, 6, 6, 720, 720, 720, 720, 1, 2, 2, 1024, 3, 100, 0, 0, 0}},  // paper kind 9, 720 dpi
    {{309, 1, 7, 6, 6, 360, 360, 360, 720, 1, 2, 2, 1024, 3, 100, 0, 0, 0}},  // paper kind 10, 360 dpi
    {{309, 1, 7, 6, 6, 720, 720, 720, 720, 1, 2, 2, 1024, 3, 100, 0, 0, 0}},  // paper kind 10, 720 dpi
};

const PrintModeRow InkSet0MonoModes[14] = {
    {{1, 11, 7, 1, 0, 360, 360, 720, 360, 3, 2, 0, 1024, 1, 100, 0, 0, 0}},  // paper kind 0, 360 dpi
    {{1, 11, 7, 1, 0, 720, 720, 720, 720, 1, 2, 0, 1024, 1, 100, 0, 0, 0}},  // paper kind 0, 720 dpi
    {{332, 11, 7, 1, 0, 360, 360, 720, 360, 3, 2, 0, 1024, 1, 100, 0, 0, 0}},  // paper kind 1, 360 dpi
    {{332, 11, 7, 1, 0, 720, 720, 720, 720, 1, 2, 0, 1024, 1, 100, 0, 0, 0}},  // paper kind 1, 720 dpi
    {{305, 11, 7, 1, 0, 360, 360, 720, 360, 3, 2, 0, 1024, 1, 100, 1, 0, 0}},  // paper kind 2, 360 dpi
    {{305, 11, 7, 1, 0, 720, 720, 720, 720, 1, 2, 0, 1024, 1, 100, 1, 0, 0}},  // paper kind 2, 720 dpi
    {{318, 11, 7, 1, 0, 360, 360, 360, 720, 1, 2, 0, 1024, 1, 100, 0, 0, 0}},  // paper kind 3, 360 dpi
    {{318, 11, 7, 1, 0, 720, 720, 720, 720, 1, 2, 0, 1024, 1, 100, 0, 0, 0}},  // paper kind 3, 720 dpi
    {{306, 11, 7, 1, 0, 360, 360, 360, 720, 3, 2, 0, 1024, 2, 100, 0, 0, 0}},  // paper kind 4, 360 dpi
    {{306, 11, 7, 1, 0, 720, 720, 720, 720, 1, 2, 0, 1024, 2, 100, 0, 0, 0}},  // paper kind 4, 720 dpi
    {{274, 11, 7, 1, 0, 360, 360, 360, 720, 3, 2, 0, 1024, 2, 100, 0, 0, 0}},  // paper kind 5, 360 dpi
    {{274, 11, 7, 1, 0, 720, 720, 720, 720, 1, 2, 0, 1024, 2, 100, 0, 0, 0}},  // paper kind 5, 720 dpi
    {{330, 11, 7, 1, 0, 360, 360, 360, 720, 1, 2, 0, 1024, 2, 100, 0, 0, 0}},  // paper kind 6, 360 dpi
    {{330, 11, 7, 1, 0, 720, 720, 720, 720, 1, 2, 0, 1024, 2, 100, 0, 0, 0}},  // paper kind 6, 720 dpi
};

const PrintModeRow InkSet1MonoModes[22] = {
    {{1, 1, 7, 6, 0, 360, 360, 360, 360, 1, 2, 0, 1024, 1, 100, 0, 0, 0}},  // paper kind 0, 360 dpi
    {{1, 1, 7, 6, 0, 720, 720, 720, 720, 1, 2, 0, 1024, 1, 100, 0, 0, 0}},  // paper kind 0, 720 dpi
    {{332, 1, 7, 6, 0, 360, 360, 720, 360, 3, 2, 0, 1024, 1, 100, 0, 0, 0}},  // paper kind 1, 360 dpi
    {{332, 1, 7, 6, 0, 720, 720, 720, 720, 1, 2, 0, 1024, 1, 100, 0, 0, 0}},  // paper kind 1, 720 dpi
    {{305, 1, 7, 6, 0, 360, 360, 720, 360, 3, 2, 0, 1024, 1, 100, 1, 0, 0}},  // paper kind 2, 360 dpi
    {{305, 1, 7, 6, 0, 720, 720, 720, 720, 1, 2, 0, 1024, 1, 100, 1, 0, 0}},  // paper kind 2, 720 dpi
    {{318, 1, 7, 6, 0, 360, 360, 360, 720, 1, 2, 0, 1024, 1, 100, 0, 0, 0}},  // paper kind 3, 360 dpi
    {{318, 1, 7, 6, 0, 720, 720, 720, 720, 1, 2, 0, 1024, 1, 100, 0, 0, 0}},  // paper kind 3, 720 dpi
    {{306, 1, 7, 6, 0, 360, 360, 360, 720, 3, 2, 0, 1024, 2, 100, 0, 0, 0}},  // paper kind 4, 360 dpi
    {{306, 1, 7, 6, 0, 720, 720, 720, 720, 1, 2, 0, 1024, 2, 100, 0, 0, 0}},  // paper kind 4, 720 dpi
    {{274, 1, 7, 6, 0, 360, 360, 360, 720, 3, 2, 0, 1024, 2, 100, 0, 0, 0}},  // paper kind 5, 360 dpi
    {{274, 1, 7, 6, 0, 720, 720, 720, 720, 1, 2, 0, 1024, 2, 100, 0, 0, 0}},  // paper kind 5, 720 dpi
    {{330, 1, 7, 6, 0, 360, 360, 360, 720, 1, 2, 0, 1024, 2, 100, 0, 0, 0}},  // paper kind 6, 360 dpi
    {{330, 1, 7, 6, 0, 720, 720, 720, 720, 1, 2, 0, 1024, 2, 100, 0, 0, 0}},  // paper kind 6, 720 dpi
    {{321, 1, 7, 6, 0, 360, 360, 360, 720, 1, 2, 0, 1024, 3, 100, 0, 0, 0}},  // paper kind 7, 360 dpi
    {{321, 1, 7, 6, 0, 720, 720, 720, 720, 1, 2, 0, 1024, 3, 100, 0, 0, 0}},  // paper kind 7, 720 dpi
    {{307, 1, 7, 6, 0, 360, 360, 360, 720, 1, 2, 0, 1024, 3, 100, 0, 0, 0}},  // paper kind 8, 360 dpi
    {{307, 1, 7, 6, 0, 720, 720, 720, 720, 1, 2, 0, 1024, 3, 100, 0, 0, 0}},  // paper kind 8, 720 dpi
    {{308, 1, 7, 6, 0, 360, 360, 360, 720, 1, 2, 0, 1024, 3, 100, 0, 0, 0}},  // paper kind 9, 360 dpi
    {{308, 1, 7, 6, 0, 720, 720, 720, 720, 1, 2, 0, 1024, 3, 100, 0, 0, 0}},  // paper kind 9, 720 dpi
    {{309, 1, 7, 6, 0, 360, 360, 360, 720, 1, 2, 0, 1024, 3, 100, 0, 0, 0}},  // paper kind 10, 360 dpi
    {{309, 1, 7, 6, 0, 720, 720, 720, 720, 1, 2, 0, 1024, 3, 100, 0, 0, 0}},  // paper kind 10, 720 dpi
};

const PrintModeTable kTables[2][2] = {
    // ink set 0: monochrome, colour
    {{InkSet0MonoModes, static_cast<int32_t>(std::size(InkSet0MonoModes))},
     {InkSet0ColorModes, static_cast<int32_t>(std::size(InkSet0ColorModes))}},
    // ink set 1: monochrome, colour
    {{InkSet1MonoModes, static_cast<int32_t>(std::size(InkSet1MonoModes))},
     {InkSet1ColorModes, static_cast<int32_t>(std::size(InkSet1ColorModes))}},
};

constexpr int32_t kModeDpi360 = 360;

}  // namespace

Ink_Set InkSetOf(int32_t cartridge_option) noexcept { return cartridge_option == 0 ? Ink_Set::set0 : Ink_Set::set1; }

const PrintModeTable& PrintModeTableOf(Ink_Set ink_set, bool colour) noexcept {
  return kTables[ink_set == Ink_Set::set0 ? 0 : 1][colour ? 1 : 0];
}

int32_t PrintModeRowIndex(Ink_Set ink_set, int32_t paper_kind, int32_t dpi) noexcept {
  const bool set0 = ink_set == Ink_Set::set0;
  const int kinds = PaperKindCount(set0 ? PaperKindNames4c : PaperKindNames7c);
  if (paper_kind < 0 || paper_kind >= kinds) {
    paper_kind = CustomDataKeyDefault(set0 ? Custom_Data_Key::PaperKindMode_4c : Custom_Data_Key::PaperKindMode_7c);
  }
  return 2 * paper_kind + (dpi == kModeDpi360 ? 0 : 1);
}

const PrintModeRow& PrintModeRowAt(const PrintModeTable& table, int32_t row) noexcept {
  return row >= 0 && row < table.row_count ? table.rows[row] : table.rows[0];
}

// Filling and selecting the plain drop-down lists.
#include "properties/list_combo.h"

namespace {

void insert_row(HWND combo, int row, const wchar_t* name) {
  SendMessageW(combo, CB_INSERTSTRING, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(name));
}

}  // namespace

void FillListCombo(HWND combo, const OptionEntry* table) {
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  const int rows = OptionRowCount(table);
  for (int row = 0; row < rows; ++row) insert_row(combo, row, table[row].name);
}

void FillListCombo(HWND combo, const PaperKindName* names) {
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  const int rows = PaperKindCount(names);
  for (int row = 0; row < rows; ++row) insert_row(combo, row, names[row]);
}

// CB_SETCURSEL clears the selection for any index outside the items, a negative one included.
void SelectListRow(HWND combo, int32_t row) { SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(row), 0); }

int32_t SelectedListRow(HWND combo) { return static_cast<int32_t>(SendMessageW(combo, CB_GETCURSEL, 0, 0)); }

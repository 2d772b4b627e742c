// The plain drop-down lists of the custom-properties dialog (paper, quality, gamma): filling one
// with the names of a table and selecting a row.
#pragma once

#include <windows.h>

#include <cstdint>

#include "properties/option_tables.h"

// Empties `combo` and lists the names of `table` (an option table or a paper list) in row order up
// to its closing empty row.
void FillListCombo(HWND combo, const OptionEntry* table);
void FillListCombo(HWND combo, const PaperKindName* names);

// Selects row `row`; a row outside the list (a stored index is used as stored) leaves the combo
// without a selection.
void SelectListRow(HWND combo, int32_t row);

// The selected row, CB_ERR when none is selected.
int32_t SelectedListRow(HWND combo);

// The names of the colour combos' items, strings 3 to 11 of the plug-in's own string table, and the
// named colour that an item value or a name stands for.
#pragma once

#include <afxwin.h>

#include <cstdint>

// String ids: "White" (3) to "Black" (10) in item order (see NamedColors), then "Other Colors".
inline constexpr UINT kWhiteNameId = 3;
inline constexpr UINT kOtherColorsNameId = 11;

// The eight named items come first in every colour combo; "Print Converted Color" combos add
// "Other Colors" after them.
inline constexpr int kNamedColorCount = 8;
inline constexpr int kOtherColorsItem = 8;

// String `id` of the module current in the class library (the plug-in's own resources); empty when
// it has none.
CString ColorName(UINT id);

// The position (0 to 7) of the named item whose item value is `value` (stored white 0x000000 is
// item 0, stored black 0xFFFFFF item 7), -1 for any other value.
int NamedColorItem(uint32_t value) noexcept;

// The position (0 to 7) of the first of strings 3 to 10 equal to `name` (case-sensitive), -1 when
// none is; a string the resources lack equals no name.
int ColorIndexFromName(LPCTSTR name);

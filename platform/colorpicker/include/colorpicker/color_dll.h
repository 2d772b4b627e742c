// The entry points of the colour picker library "color.dll", looked up by name with GetProcAddress.
#pragma once

#include <cstdint>

class CDC;

// "InitColorDLL": prepares the picker; called once after each load.
inline constexpr char kInitColorDLLName[] = "InitColorDLL";
typedef void (*InitColorDLLProc)();

// "DoColorDialog": shows the picker modally and answers the colour index chosen. `dc` holds a
// device context whose selected palette the picker shows its colours in (the default palette when
// none was selected); `index` is the colour index to start at; `count` the number of colour
// indices (256); the last two arguments are 0. Leaving the picker without a choice answers `index`.
inline constexpr char kDoColorDialogName[] = "DoColorDialog";
typedef int32_t (*DoColorDialogProc)(CDC* dc, int32_t index, int32_t count, int32_t reserved1, int32_t reserved2);

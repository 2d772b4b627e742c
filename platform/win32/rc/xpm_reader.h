// Reads 8-bit bitmaps from XPM text: one character or two per pixel, up to 256 "c #RRGGBB" colours.
#pragma once

#include <string>
#include <string_view>

#include "resource_model.h"

namespace win32_rc {

inline constexpr uint32_t kMaxXpmSide = 4096;
inline constexpr uint32_t kMaxXpmColours = 256;
inline constexpr uint32_t kMaxXpmCharsPerPixel = 2;

// The image `source` describes; `file` names it in messages. Throws CompileError ("file:line: ...")
// when the "/* XPM */" mark is missing, the header is not "width height colours chars-per-pixel"
// within the limits above, a colour line is not "<chars> c #RRGGBB", a colour is given twice, a
// row has the wrong length or a pixel without colour, or there are too few or too many strings.
Image read_xpm(std::string_view source, const std::string& file);

}  // namespace win32_rc

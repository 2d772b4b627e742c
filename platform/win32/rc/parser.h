// Parses a resource script (language in README.md) into its resources.
#pragma once

#include <string>
#include <string_view>

#include "resource_model.h"

namespace win32_rc {

// The resources of `source`; `file` names it in messages. Throws CompileError ("file:line: ...")
// on a syntax error, an unknown word or flag, a value out of range, a text too long, a duplicate
// id, or a picture control showing a bitmap the script does not define. Bitmap files are not read.
Script parse_script(std::string_view source, const std::string& file);

}  // namespace win32_rc

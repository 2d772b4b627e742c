// Whether a plot's output path names a file (the output goes there) or not (it goes to the printer).
#pragma once

namespace morvaconf_detail {

// True when the last part of `path` is a file name; false for null, an empty path, a bare drive
// ("c:") and a path that ends in a separator ("c:\", "/out/").
bool names_file(const wchar_t* path);

}  // namespace morvaconf_detail

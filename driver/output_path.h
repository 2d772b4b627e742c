// The plot's output path as the page job reads it: whether it names a file, and where the copy
// spool file lies.
#pragma once

#include <optional>
#include <string>

// True when the file part of `output_path` (file name and extension) is not empty: the plot goes
// to that file. False for null, an empty path, a bare drive and a path that ends in a separator:
// the plot goes to the printer. Paths of any length are read in full.
bool output_path_names_file(const wchar_t* output_path);

// The copy spool file "zarvo.cpy" in the folder of `output_path`: its drive (at most 2
// characters) and folder (at most 255) followed by the name, at most 259 characters in all; the
// bare name for an empty or null path (the current folder). None when a part or the whole does
// not fit those limits: no spool is then made anywhere else.
std::optional<std::wstring> copy_spool_path(const wchar_t* output_path);

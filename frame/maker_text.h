// The maker text of the meta capabilities, formatted from a format that a resource file supplies.
#pragma once

#include <string>

// Fills `format` (string 2 of the resource library, " - by %s" in English) with `maker`. The
// format comes from a replaceable file, so it may use its one argument and nothing beyond: a
// format whose conversions are one "%s" at most and any number of "%%" is filled in; any other
// format (a second "%s", any other conversion, a lone "%" at the end) is taken as plain text and
// answered as it stands. A null format or maker counts as empty.
std::wstring MakerText(const wchar_t* format, const wchar_t* maker);

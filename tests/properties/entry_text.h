// Entries of the advanced definitions file as the dialog tests write and expect them, formatted by
// hand, independently of the code under test.
#pragma once

#include <array>
#include <string>

// The value text of an entry from its ten values in the file's tag order: gamma, bothway,
// inkdensity, delaytime, feedoffset, vacuum, adjustmode, paperthick, gap, roller.
std::string EntryValueText(const std::array<int, 10>& values);

// `text` with the value line of entry `entry` (1 to 18) of `section` ("dpi360" or "dpi720")
// replaced by `valueText`; fails the test when the entry is missing.
std::string WithEntry(const std::string& text, const std::string& section, int entry, const std::string& valueText);

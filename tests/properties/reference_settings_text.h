// The default advanced definitions file as the tests write it out by hand, independently of the
// code under test, and small edits of it.
#pragma once

#include <string>

// The value text of entry paper01 to paper18 (1 to 18) at either resolution by default.
std::string ReferenceValueText(int entryNumber);

// The whole default file: 114 lines, 8991 bytes.
std::string ReferenceSettingsText();

// `text` with the first occurrence of `from` at or after the first occurrence of `after` replaced
// by `to`; fails the test when either is missing.
std::string ReplacedAfter(const std::string& text, const std::string& after, const std::string& from,
                          const std::string& to);

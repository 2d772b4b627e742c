// Entries of the advanced definitions file written out by hand for the dialog tests.
#include "entry_text.h"

#include <gtest/gtest.h>

// Builds the ten pieces as "<tag>value</tag>" with nothing between them, in the order of kTags;
// for example, values {1, 1, 0, …} begin "<gamma>1</gamma><bothway>1</bothway>".
std::string EntryValueText(const std::array<int, 10>& values) {
  static const char* const kTags[10] = {"gamma",  "bothway",    "inkdensity", "delaytime", "feedoffset",
                                        "vacuum", "adjustmode", "paperthick", "gap",       "roller"};
  std::string text;
  for (int tag = 0; tag < 10; ++tag) {
    text += std::string("<") + kTags[tag] + ">" + std::to_string(values[tag]) + "</" + kTags[tag] + ">";
  }
  return text;
}

std::string WithEntry(const std::string& text, const std::string& section, int entry, const std::string& valueText) {
  // Entry names have two digits, so entry 3 opens as "<paper03>" and entry 12 as "<paper12>". The
  // opener includes the newline and six-space indent, so `start` lands on the first character of
  // the value text.
  const std::string open = std::string(entry < 10 ? "<paper0" : "<paper") + std::to_string(entry) + ">\n      ";
  const size_t sectionAt = text.find("<" + section + ">");
  // Searching from the section's own tag stops the search from matching the same entry name in a
  // section that comes earlier in the text.
  const size_t entryAt = sectionAt == std::string::npos ? sectionAt : text.find(open, sectionAt);
  EXPECT_NE(entryAt, std::string::npos) << section << " entry " << entry;
  if (entryAt == std::string::npos) return text;
  const size_t start = entryAt + open.size();
  // Keeps everything up to the indent, then the new value, then everything from the value line's
  // closing newline on, so only that one line changes.
  return text.substr(0, start) + valueText + text.substr(text.find('\n', start));
}

// The hand-written default advanced definitions file.
#include "reference_settings_text.h"

#include <gtest/gtest.h>

std::string ReferenceValueText(int entryNumber) {
  // paper03 and paper10 cut as thin paper; thickness 1, 2 or 3 tenths of a millimetre by paper.
  const int adjust = entryNumber == 3 || entryNumber == 10 ? 1 : 0;
  // Papers 1–4 and 8–11 get 1, papers 5–7 and 12–14 get 2, and papers 15–18 get 3. For example,
  // entry 12 gives 2 and entry 15 gives 3.
  const int thick = entryNumber <= 4 ? 1 : entryNumber <= 7 ? 2 : entryNumber <= 11 ? 1 : entryNumber <= 14 ? 2 : 3;
  return "<gamma>1</gamma><bothway>1</bothway><inkdensity>0</inkdensity><delaytime>0</delaytime>"
         "<feedoffset>0</feedoffset><vacuum>0</vacuum><adjustmode>" +
         std::to_string(adjust) + "</adjustmode><paperthick>" + std::to_string(thick) +
         "</paperthick><gap>0</gap><roller>0</roller>";
}

std::string ReferenceSettingsText() {
  // The file is laid out as 2 lines for the root + 2 × (2 section lines + 18 entries × 3 lines) =
  // 114 lines, each ending in LF, with every value line indented six spaces.
  std::string text = "<zarvo>\n";
  for (const char* section : {"dpi360", "dpi720"}) {
    text += std::string("  <") + section + ">\n";
    for (int n = 1; n <= 18; ++n) {
      const std::string name = (n < 10 ? "paper0" : "paper") + std::to_string(n);
      text += "    <" + name + ">\n      " + ReferenceValueText(n) + "\n    </" + name + ">\n";
    }
    text += std::string("  </") + section + ">\n";
  }
  return text + "</zarvo>\n";
}

std::string ReplacedAfter(const std::string& text, const std::string& after, const std::string& from,
                          const std::string& to) {
  const size_t anchor = text.find(after);
  EXPECT_NE(anchor, std::string::npos) << after;
  // When the anchor is missing, the search starts at 0 only so that a missing `from` is still
  // reported separately. The text is then returned unchanged.
  const size_t at = text.find(from, anchor == std::string::npos ? 0 : anchor);
  EXPECT_NE(at, std::string::npos) << from;
  if (anchor == std::string::npos || at == std::string::npos) return text;
  return text.substr(0, at) + to + text.substr(at + from.size());
}

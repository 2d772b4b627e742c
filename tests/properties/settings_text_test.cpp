// The whole text of the advanced definitions file: the default layout, validation of hand-edited
// and hostile texts, and extraction of one entry.
#include "properties/settings_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "reference_settings_text.h"

namespace {

// The default text must match the reference byte for byte and pass validation.
// ValidateSettingsText returns 1 for valid and 0 for invalid, unlike the 0/-1 of the tag
// functions.
TEST(SettingsText, DefaultIsTheFixedLayoutOf114Lines) {
  const std::string text = DefaultSettingsText();
  EXPECT_EQ(text.size(), 8991u);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 114);
  EXPECT_EQ(text, ReferenceSettingsText());
  EXPECT_EQ(ValidateSettingsText(text), 1);
}

// Ink set 0 maps kinds 0-6 to entries 1-7, and ink sets 1 and 5 map kinds 0-10 to 8-18. For
// example, ink set 1 with kind 2 gives 8+2 = 10, named "paper10". Kinds outside those ranges give
// 0, meaning no entry, so no name is checked.
TEST(SettingsText, EntryNamesFollowInkSetAndPaperKind) {
  struct Case {
    int inkSet, kind, number;
    const char* name;
  } cases[] = {{0, 0, 1, "paper01"}, {0, 6, 7, "paper07"}, {1, 0, 8, "paper08"}, {1, 1, 9, "paper09"},
               {1, 2, 10, "paper10"}, {5, 10, 18, "paper18"}, {0, 7, 0, ""}, {1, 11, 0, ""}, {0, -1, 0, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(PaperEntryNumber(c.inkSet, c.kind), c.number) << c.inkSet << "/" << c.kind;
    if (c.number != 0) {
      EXPECT_EQ(PaperEntryName(c.number), c.name);
    }
  }
}

TEST(SettingsText, ValidationTable) {
  const std::string base = ReferenceSettingsText();
  // Layout variants: every line feed becomes a CRLF, or all line feeds and spaces are dropped to
  // give one line. Both stay valid, so validation does not depend on whitespace.
  std::string crlf;
  for (char c : base) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  std::string oneLine;
  for (char c : base) {
    if (c != '\n' && c != ' ') oneLine += c;
  }
  // Anchors at the paper12 entry inside the dpi720 section, so the roller removal hits that copy
  // rather than the one in dpi360.
  const std::string paper12at720 = base.substr(base.find("<paper12>", base.find("<dpi720>")));
  struct Case {
    const char* name;
    std::string text;
    int valid;
  } cases[] = {
      {"default", base, 1},
      {"carriage returns before the line feeds", crlf, 1},
      {"one line without indentation", oneLine, 1},
      {"no roller in paper12 of dpi720", ReplacedAfter(base, paper12at720, "<roller>0</roller>", ""), 0},
      {"gap that is no number", ReplacedAfter(base, "<paper05>", "<gap>0</gap>", "<gap>wide</gap>"), 1},
      {"value 70000", ReplacedAfter(base, "<paper05>", "<gap>0</gap>", "<gap>70000</gap>"), 1},
      {"no root", ReplacedAfter(base, "<zarvo>", "<zarvo>", "<zarv>"), 0},
      {"root closed before it opens", "</zarvo>" + ReplacedAfter(base, "</zarvo>", "</zarvo>", ""), 0},
      {"sections outside the root", ReplacedAfter(base, "<zarvo>", "<zarvo>", "") + "<zarvo></zarvo>", 1},
      {"no dpi720 section", ReplacedAfter(base, "</dpi720>", "</dpi720>", ""), 0},
      {"paper18 missing in dpi360", ReplacedAfter(base, "<dpi360>", "<paper18>", "<paper19>"), 0},
      {"second dpi360 later counts not", base + "<dpi360></dpi360>", 1},
      {"empty", "", 0},
      {"unterminated: cut inside the last entry", base.substr(0, base.size() - 200), 0},
      {"zero byte before the end", ReplacedAfter(base, "</dpi720>", "</dpi720>", std::string("\0</dpi720>", 10)),
       0},
      {"zero byte after the end", base + std::string("\0garbage", 8), 1},
  };
  // Validation checks structure, not values: a non-numeric gap or a gap of 70000 passes, while a
  // missing entry, root or section fails. Only the first dpi360 counts, and a zero byte ends the
  // text, so it fails only when it comes before the closing tags.
  for (const Case& c : cases) EXPECT_EQ(ValidateSettingsText(c.text), c.valid) << c.name;
}

// A text that reaches a limit of the data model is invalid; one byte less is accepted.
TEST(SettingsText, TextsBeyondTheLimitsAreInvalid) {
  const std::string base = ReferenceSettingsText();
  const std::string tail = "\n</zarvo>\n";
  // Inserts the given number of spaces before the closing tag `at`, which grows the section or
  // entry it closes by exactly that many bytes.
  const auto padded = [&](const std::string& anchor, const std::string& at, size_t bytes) {
    return ReplacedAfter(base, anchor, at, std::string(bytes, ' ') + at);
  };
  // The dpi360 section holds 18 x ~250 bytes; the entry paper01 about 250; gamma's value 1 byte.
  const size_t section = base.find("</dpi360>") - (base.find("<dpi360>") + 8);
  const size_t entry = base.find("</paper01>") - (base.find("<paper01>") + 9);
  struct Case {
    const char* name;
    std::string text;
    int valid;
  } cases[] = {
      {"whole text of 34815 bytes", base + std::string(34815 - base.size(), 'x'), 1},
      {"whole text of 34816 bytes", base + std::string(34816 - base.size(), 'x'), 0},
      {"huge line", base + std::string(1 << 20, 'x') + tail, 0},
      {"section of 8191 bytes", padded("<dpi360>", "</dpi360>", 8191 - section), 1},
      {"section of 8192 bytes", padded("<dpi360>", "</dpi360>", 8192 - section), 0},
      {"entry of 1023 bytes", padded("<paper01>", "</paper01>", 1023 - entry), 1},
      {"entry of 1024 bytes", padded("<paper01>", "</paper01>", 1024 - entry), 0},
      {"value of 99 characters", ReplacedAfter(base, "<dpi720>", "<gamma>1", "<gamma>" + std::string(98, '0') + "1"),
       1},
      {"value of 100 characters",
       ReplacedAfter(base, "<dpi720>", "<gamma>1", "<gamma>" + std::string(99, '0') + "1"), 0},
      {"huge number", ReplacedAfter(base, "<dpi720>", "<gamma>1", "<gamma>" + std::string(90, '9')), 1},
  };
  // Each limit is exclusive: a 34815-byte text, an 8191-byte section, a 1023-byte entry and a
  // 99-character value pass, and one more byte fails. A value of 90 nines passes because only its
  // length is limited.
  for (const Case& c : cases) EXPECT_EQ(ValidateSettingsText(c.text), c.valid) << c.name;
}

// The extracted entry keeps its surrounding line feed and indentation. A second dpi720 section
// appended after the root is ignored, so gamma 2 comes from the first one.
TEST(SettingsText, ExtractTakesTheEntryOfTheFirstSection) {
  const std::string text =
      ReplacedAfter(ReferenceSettingsText(), "<dpi720>", "<paper03>\n      <gamma>1", "<paper03>\n      <gamma>2") +
      "<dpi720><paper03>late</paper03></dpi720>";
  std::string entry = "unchanged";
  EXPECT_EQ(ExtractPaperEntry(text, "paper03", "dpi720", &entry), 0);
  EXPECT_EQ(entry, "\n      " + ReplacedAfter(ReferenceValueText(3), "<gamma>", "1", "2") + "\n    ");
  EXPECT_EQ(ExtractPaperEntry(text, "paper03", "dpi360", &entry), 0);
  EXPECT_EQ(entry, "\n      " + ReferenceValueText(3) + "\n    ");

  entry = "unchanged";
  // An unknown entry, an unknown section and a 1024-byte entry over the entry limit all return -1
  // and leave the buffer as it was.
  EXPECT_EQ(ExtractPaperEntry(text, "paper19", "dpi360", &entry), -1);
  EXPECT_EQ(ExtractPaperEntry(text, "paper01", "dpi300", &entry), -1);
  EXPECT_EQ(ExtractPaperEntry("<dpi360><paper01>" + std::string(1024, ' ') + "</paper01></dpi360>", "paper01",
                              "dpi360", &entry),
            -1);
  EXPECT_EQ(entry, "unchanged");
}

}  // namespace

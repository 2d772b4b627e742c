// The value text of one paper entry: numbers read as atoi reads them but never overflowing, the
// ten tags parsed in tag order, formatting, and the default rows.
#include "properties/paper_values.h"

#include <gtest/gtest.h>

#include <string>

#include "reference_settings_text.h"

namespace {

// Leading blanks, tabs, CR and LF are skipped before an optional sign. A blank after the sign or a
// second sign reads as 0. Values past the int32 range clamp to its limits. Any number of leading
// zeros still gives the plain value.
TEST(PaperValues, NumbersReadLikeAtoiWithoutOverflow) {
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {
      {"7", 7},
      {"-5x", -5},
      {"x", 0},
      {"", 0},
      {"70000", 70000},
      {" 2 ", 2},
      {"\t\r\n+12", 12},
      {"- 3", 0},
      {"--3", 0},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", 2147483647},
      {"-2147483649", -2147483647 - 1},
      {"99999999999999999999999999999999999999999999", 2147483647},
      {"-000000000000000000000000000000000000000012", -12},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadSettingsNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(PaperValues, ParseTakesTheTenTagsInAnyOrderWithAnyTextBetween) {
  // The tags come in reverse order with junk between them and blanks around gamma's value. The
  // parse returns 1 and fills the fields in struct order regardless of their order in the text.
  const std::string entry =
      "\r\n <roller>10</roller>junk<gap>9</gap><paperthick>8</paperthick><adjustmode>7</adjustmode>"
      "<vacuum>6</vacuum><feedoffset>-5</feedoffset><delaytime>4</delaytime><inkdensity>3</inkdensity>"
      "<bothway>2</bothway><gamma> 1 </gamma>\r\n";
  Paper_Values values{};
  EXPECT_EQ(ParsePaperValues(entry, &values), 1);
  EXPECT_EQ(values, (Paper_Values{1, 2, 3, 4, -5, 6, 7, 8, 9, 10}));
}

TEST(PaperValues, ParseStopsAtTheFirstMissingTagKeepingTheRest) {
  const Paper_Values before = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  struct Case {
    const char* name;
    std::string entry;
    Paper_Values after;
  } cases[] = {
      {"no delaytime", "<gamma>2</gamma><bothway>0</bothway><inkdensity>5</inkdensity><feedoffset>1</feedoffset>",
       {2, 0, 5, -1, -1, -1, -1, -1, -1, -1}},
      {"gamma not closed", "<gamma>2<bothway>0</bothway>", before},
      {"value of 100 characters", "<gamma>" + std::string(99, ' ') + "3</gamma>", before},
      {"value of 99 characters", "<gamma>" + std::string(98, ' ') + "3</gamma>",
       {3, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
  };
  // Each case returns 0. The tags found before the first missing one are written and the rest keep
  // -1. An unclosed gamma writes nothing. A gamma value of 100 characters is refused, while one of
  // 99 is read.
  for (const Case& c : cases) {
    Paper_Values values = before;
    EXPECT_EQ(ParsePaperValues(c.entry, &values), 0) << c.name;
    EXPECT_EQ(values, c.after) << c.name;
  }
}

TEST(PaperValues, FormatWritesTheTenPiecesWithNothingBetween) {
  std::string text = "old text";
  // Formatting replaces the old text completely rather than appending to it.
  FormatPaperValues(&text, {2, 0, -50, 50, -70, 4, 3, 16, 4, 3});
  EXPECT_EQ(text,
            "<gamma>2</gamma><bothway>0</bothway><inkdensity>-50</inkdensity><delaytime>50</delaytime>"
            "<feedoffset>-70</feedoffset><vacuum>4</vacuum><adjustmode>3</adjustmode><paperthick>16</paperthick>"
            "<gap>4</gap><roller>3</roller>");
  // The int32 extremes print in full, with no clamping and no separators.
  FormatPaperValues(&text, {-2147483647 - 1, 2147483647, 0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(text.find("<gamma>-2147483648</gamma><bothway>2147483647</bothway>"), 0u);
}

TEST(PaperValues, DefaultRowsFormatAsTheReferenceFile) {
  std::string text;
  // Both default tables must format to the same reference text for each entry, so the 360 and 720
  // defaults agree entry by entry.
  for (int n = 1; n <= kPaperEntryCount; ++n) {
    FormatPaperValues(&text, DefaultPaperValues360[n - 1]);
    EXPECT_EQ(text, ReferenceValueText(n)) << "paper" << n;
    FormatPaperValues(&text, DefaultPaperValues720[n - 1]);
    EXPECT_EQ(text, ReferenceValueText(n)) << "paper" << n;
  }
}

}  // namespace

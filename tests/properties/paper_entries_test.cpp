// The 36 in-memory entries: which buffer belongs to which paper and resolution, loading and
// storing the ten values, and indices out of range.
#include "properties/paper_entries.h"

#include <gtest/gtest.h>

#include <string>

#include "reference_settings_text.h"

namespace {

class PaperEntriesTest : public ::testing::Test {
 protected:
  // PaperEntryTexts is process-wide, so each buffer is marked "entry i" to show which one a call
  // touched. TearDown empties them so the next test starts from empty strings.
  void SetUp() override {
    for (int i = 0; i < kPaperEntryTextCount; ++i) PaperEntryTexts[i] = "entry " + std::to_string(i);
  }
  void TearDown() override {
    for (std::string& text : PaperEntryTexts) text.clear();
  }
};

TEST_F(PaperEntriesTest, BuffersInterleaveTheResolutions) {
  struct Case {
    float resolution;
    int inkSet, kind, index;
  } cases[] = {{360.0f, 0, 0, 0},  {720.0f, 0, 0, 1},  {360.0f, 0, 6, 12}, {720.0f, 0, 6, 13},
               {360.0f, 1, 0, 14}, {720.0f, 1, 2, 19}, {360.0f, 3, 10, 34}, {720.0f, 1, 10, 35}};
  for (const Case& c : cases) {
    EXPECT_EQ(PaperEntryBuffer(c.resolution, c.inkSet, c.kind), &PaperEntryTexts[c.index])
        << c.resolution << " " << c.inkSet << "/" << c.kind;
  }
}

TEST_F(PaperEntriesTest, NoBufferOutsideTheLists) {
  struct Case {
    float resolution;
    int inkSet, kind;
  } cases[] = {{360.0f, 0, 7}, {720.0f, 1, 11}, {360.0f, 0, -1}, {720.0f, 1, -8},
               {300.0f, 0, 0}, {359.9f, 1, 3},  {0.0f, 0, 0},    {1440.0f, 1, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(PaperEntryBuffer(c.resolution, c.inkSet, c.kind), nullptr) << c.resolution << " " << c.kind;
    Paper_Values values = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    // Buffer 0 gets complete valid text, so a load that fell back to it would overwrite the 9s.
    PaperEntryTexts[0] = "<gamma>1</gamma><bothway>1</bothway><inkdensity>1</inkdensity><delaytime>1</delaytime>"
                         "<feedoffset>1</feedoffset><vacuum>1</vacuum><adjustmode>1</adjustmode>"
                         "<paperthick>1</paperthick><gap>1</gap><roller>1</roller>";
    LoadPaperValues(c.kind, c.resolution, c.inkSet, &values);
    EXPECT_EQ(values, (Paper_Values{9, 9, 9, 9, 9, 9, 9, 9, 9, 9}));
    StorePaperValues(c.kind, c.resolution, c.inkSet, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5});
    // Buffer 0 is rewritten each round and is not checked. Every other buffer must keep its marker
    // after the store.
    for (int i = 1; i < kPaperEntryTextCount; ++i) EXPECT_EQ(PaperEntryTexts[i], "entry " + std::to_string(i));
  }
}

TEST_F(PaperEntriesTest, StoredValuesLoadBack) {
  // Kind 3, ink set 1, 720 dpi → 2 × (3 + 7) + 1 = 21. Its 360 dpi twin, buffer 20, must stay
  // untouched.
  StorePaperValues(3, 720.0f, 1, {2, 0, -50, 50, -70, 4, 3, 16, 4, 3});
  EXPECT_EQ(PaperEntryTexts[21],
            "<gamma>2</gamma><bothway>0</bothway><inkdensity>-50</inkdensity><delaytime>50</delaytime>"
            "<feedoffset>-70</feedoffset><vacuum>4</vacuum><adjustmode>3</adjustmode><paperthick>16</paperthick>"
            "<gap>4</gap><roller>3</roller>");
  Paper_Values values{};
  LoadPaperValues(3, 720.0f, 1, &values);
  EXPECT_EQ(values, (Paper_Values{2, 0, -50, 50, -70, 4, 3, 16, 4, 3}));
  EXPECT_EQ(PaperEntryTexts[20], "entry 20");
}

TEST_F(PaperEntriesTest, ExtractedEntriesParseAndReformatWithoutBlanks) {
  // Gamma of paper15 becomes " 2 " with blanks around it, so the test covers both parsing the
  // blanks and dropping them when the entry is written back.
  const std::string text =
      ReplacedAfter(ReferenceSettingsText(), "<paper15>", "<gamma>1</gamma>", "<gamma> 2 </gamma>");
  ExtractPaperEntries(text);
  // An extracted buffer holds everything between the entry's tags, including the leading newline
  // with its indent and the trailing indent. paper n at 360 dpi lands in buffer 2(n − 1), and
  // paper18 at 720 dpi lands in buffer 35.
  EXPECT_EQ(PaperEntryTexts[0], "\n      " + ReferenceValueText(1) + "\n    ");
  EXPECT_EQ(PaperEntryTexts[35], "\n      " + ReferenceValueText(18) + "\n    ");
  Paper_Values values{};
  LoadPaperValues(7, 360.0f, 1, &values);  // paper15
  EXPECT_EQ(values, (Paper_Values{2, 1, 0, 0, 0, 0, 0, 3, 0, 0}));
  StorePaperValues(7, 360.0f, 1, values);
  // Storing replaces the whole buffer, so the text now starts at the gamma tag with no newline,
  // indent or blanks.
  EXPECT_EQ(PaperEntryTexts[28].find("<gamma>2</gamma><bothway>1</bothway>"), 0u);
}

TEST_F(PaperEntriesTest, EntriesMissingFromTheTextKeepTheirBuffers) {
  // paper02 at 360 dpi is buffer 2. Entries absent from the text, here all the others, keep their
  // old buffers.
  ExtractPaperEntries("<dpi360><paper02>two</paper02></dpi360>");
  EXPECT_EQ(PaperEntryTexts[2], "two");
  EXPECT_EQ(PaperEntryTexts[0], "entry 0");
  EXPECT_EQ(PaperEntryTexts[3], "entry 3");
}

}  // namespace

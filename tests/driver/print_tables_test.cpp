// The constant tables of the print-module job: media sizes per media source with their host media
// names and job-block values, the print-mode tables and the choice of a row, and the codes of the
// stored settings with their checks.
#include <gtest/gtest.h>

#include <climits>
#include <cwchar>
#include <string>
#include <vector>

#include "driver/job_codes.h"
#include "driver/media_sizes.h"
#include "driver/print_modes.h"
#include "properties/option_tables.h"

namespace {

// A row as the table should hold it.
struct Size_Row {
  const wchar_t* name;
  int32_t code;
  int32_t width;
  int32_t height;
  int32_t printable_width;
  int32_t printable_height;
};

// Compares every field of one table row with the expected values. The row name is streamed into
// each message so a failure shows which size broke.
void expect_row(const MediaSizeEntry& entry, const Size_Row& row) {
  EXPECT_EQ(std::wstring(entry.name), row.name);
  EXPECT_EQ(entry.paper_code, row.code) << row.name;
  EXPECT_EQ(entry.width, row.width) << row.name;
  EXPECT_EQ(entry.height, row.height) << row.name;
  EXPECT_EQ(entry.printable_width, row.printable_width) << row.name;
  EXPECT_EQ(entry.printable_height, row.printable_height) << row.name;
}

// The expected header of one media source and the paper code of each of its rows. flags and
// flags_yes differ only by bit 0x20 for P0 and P1, and are equal for P2 and P3.
struct Source_Case {
  const wchar_t* host_name;
  int32_t rows;
  int32_t source_code;
  uint32_t flags;
  uint32_t flags_yes;
  bool borderless;
  std::vector<int32_t> codes;  // paper code of every row
};

// The entries are indexed by source number, 0 to 3, in the same order MediaSourceAt uses. In every
// source the last code is 256, the user-defined row.
const Source_Case kSources[] = {
    {L"P0", 13, 530, 0x80000000u, 0x80000020u, false, {1, 9, 256, 8, 256, 257, 262, 256, 261, 256, 256, 256, 256}},
    {L"P1", 11, 256, 0x80000401u, 0x80000421u, true, std::vector<int32_t>(11, 256)},
    {L"P2", 9, 4, 0x80000010u, 0x80000010u, false, {1, 9, 8, 257, 262, 261, 256, 256, 256}},
    {L"P3", 9, 7, 0x80000010u, 0x80000010u, false, {1, 9, 8, 257, 262, 261, 256, 256, 256}},
};

TEST(MediaSizeTables, EachSourceHasItsRowsCodesAndJobValues) {
  for (int32_t source = 0; source < kMediaSourceCount; ++source) {
    const Source_Case& c = kSources[source];
    const MediaSourceInfo* info = MediaSourceAt(source);
    ASSERT_NE(info, nullptr);
    SCOPED_TRACE(testing::Message() << "source " << source);
    EXPECT_EQ(std::wstring(info->host_name), c.host_name);
    // This is an ASSERT so that a wrong row count stops the source before c.codes or sizes[c.rows
    // - 1] is indexed with it.
    ASSERT_EQ(info->size_count, c.rows);
    EXPECT_EQ(info->source_code, c.source_code);
    EXPECT_EQ(info->media_flags, c.flags);
    EXPECT_EQ(info->media_flags_yes, c.flags_yes);
    EXPECT_EQ(info->borderless, c.borderless);
    for (int32_t row = 0; row < c.rows; ++row) EXPECT_EQ(info->sizes[row].paper_code, c.codes[row]) << "row " << row;
    // The closing row of every source is the user-defined size with all sizes zero. The tests
    // below skip it with row + 1 < size_count.
    expect_row(info->sizes[c.rows - 1], {L"UserDefined", 256, 0, 0, 0, 0});
  }
  // Indexes outside 0 to 3, on either side, give null rather than a row.
  EXPECT_EQ(MediaSourceAt(-1), nullptr);
  EXPECT_EQ(MediaSourceAt(4), nullptr);
}

// The border costs 84 units. A bordered row loses 84 in both width and height, for example A4
// portrait 2976 x 4209 becomes 2892 x 4125. A borderless row gains 84 in width and keeps its
// height, for example Letter 3060 becomes 3144.
TEST(MediaSizeTables, PrintableSizesFollowTheBorders) {
  for (int32_t source = 0; source < kMediaSourceCount; ++source) {
    const MediaSourceInfo& info = MediaSources[source];
    for (int32_t row = 0; row + 1 < info.size_count; ++row) {
      const MediaSizeEntry& e = info.sizes[row];
      SCOPED_TRACE(testing::Message() << "source " << source << " row " << row);
      if (info.borderless) {
        EXPECT_EQ(e.printable_width, e.width + 84);
        EXPECT_EQ(e.printable_height, e.height);
      } else {
        EXPECT_EQ(e.printable_width, e.width - 84);
        EXPECT_EQ(e.printable_height, e.height - 84);
      }
    }
  }
}

// These rows pin actual numbers, which the rules above only relate to one another.
TEST(MediaSizeTables, SampleRows) {
  expect_row(MediaSources[0].sizes[1], {L"A4 Roll Paper Portrait", 9, 2976, 4209, 2892, 4125});
  expect_row(MediaSources[0].sizes[4], {L"A3 Roll Paper Landscape", 256, 5953, 4209, 5869, 4125});
  expect_row(MediaSources[0].sizes[11], {L"ARCH B Roll Paper Portrait", 256, 4320, 6480, 4236, 6396});
  expect_row(MediaSources[1].sizes[0], {L"Letter Roll Borderless Portrait", 256, 3060, 3988, 3144, 3988});
  expect_row(MediaSources[1].sizes[5], {L"A2 Roll Borderless Portrait", 256, 5953, 8447, 6037, 8447});
  expect_row(MediaSources[1].sizes[9], {L"ARCH B Roll Borderless Portrait", 256, 4320, 6508, 4404, 6508});
  expect_row(MediaSources[2].sizes[5], {L"ANSI C Manual Feed", 261, 6120, 7920, 6036, 7836});
  expect_row(MediaSources[3].sizes[4], {L"ANSI B Paper Tray", 262, 3960, 6120, 3876, 6036});
}

// Row for row, the manual feed and paper tray sources share sizes and codes, and their names
// differ only in the suffix. " Manual Feed" is 12 characters, so "ANSI C Manual Feed" becomes
// "ANSI C" + " Paper Tray". The ASSERT keeps substr inside the name.
TEST(MediaSizeTables, ManualFeedAndPaperTrayHoldTheSameSizes) {
  const MediaSourceInfo& manual = MediaSources[2];
  const MediaSourceInfo& tray = MediaSources[3];
  for (int32_t row = 0; row + 1 < manual.size_count; ++row) {
    const MediaSizeEntry& m = manual.sizes[row];
    const MediaSizeEntry& t = tray.sizes[row];
    SCOPED_TRACE(row);
    EXPECT_EQ(m.width, t.width);
    EXPECT_EQ(m.height, t.height);
    EXPECT_EQ(m.paper_code, t.paper_code);
    const std::wstring name(m.name);
    ASSERT_GT(name.size(), 12u);
    EXPECT_EQ(name.substr(name.size() - 12), L" Manual Feed");
    EXPECT_EQ(name.substr(0, name.size() - 12) + L" Paper Tray", t.name);
  }
}

TEST(MediaSizeTables, NamesAreTerminatedInsideTheirField) {
  for (const MediaSourceInfo& info : MediaSources) {
    for (int32_t row = 0; row < info.size_count; ++row) {
      // The search covers only kMediaSizeNameLength characters, so a name that fills its whole
      // field without a terminator fails here.
      EXPECT_NE(std::wmemchr(info.sizes[row].name, L'\0', kMediaSizeNameLength), nullptr);
    }
  }
}

// In the English build every host media name is its row's name with underscores for spaces.
TEST(MediaSizeTables, HostMediaNamesFollowTheRows) {
  // One sample per source, taken at sample_rows[source]; for example, source 1 is checked at row
  // 6.
  const wchar_t* const samples[] = {L"A4_Roll_Paper_Portrait", L"ANSI_B_Roll_Borderless_Landscape",
                                    L"ARCH_B_Manual_Feed", L"Letter_Paper_Tray"};
  const int32_t sample_rows[] = {1, 6, 7, 0};
  for (int32_t source = 0; source < kMediaSourceCount; ++source) {
    const MediaSourceInfo& info = MediaSources[source];
    for (int32_t row = 0; row + 1 < info.size_count; ++row) {
      std::wstring expected(info.sizes[row].name);
      for (wchar_t& c : expected) c = c == L' ' ? L'_' : c;
      EXPECT_EQ(std::wstring(info.host_media_names[row]), expected) << "source " << source << " row " << row;
    }
    EXPECT_EQ(std::wstring(info.host_media_names[sample_rows[source]]), samples[source]);
  }
}

// The words of a print-mode table that do not follow the paper kind (word: value).
struct Fixed_Words {
  int32_t word1, word3, word4, word11;
};

// Per paper kind: word 0, word 13, word 15, and words 7 to 9 at 360 dpi for ink set 0 and 1.
struct Kind_Words {
  int32_t word0, word13, word15;
  int32_t set0_360[3];
  int32_t set1_360[3];
};

// One entry per paper kind, 11 in all. Table row r belongs to kind r / 2, with even rows at 360
// dpi and odd rows at 720. The 14-row tables therefore use kinds 0 to 6, and the 22-row tables use
// all 11.
const Kind_Words kKinds[] = {
    {1, 1, 0, {720, 360, 3}, {360, 360, 1}},   {332, 1, 0, {720, 360, 3}, {720, 360, 3}},
    {305, 1, 1, {720, 360, 3}, {720, 360, 3}}, {318, 1, 0, {360, 720, 1}, {360, 720, 1}},
    {306, 2, 0, {360, 720, 3}, {360, 720, 3}}, {274, 2, 0, {360, 720, 3}, {360, 720, 3}},
    {330, 2, 0, {360, 720, 1}, {360, 720, 1}}, {321, 3, 0, {0, 0, 0}, {360, 720, 1}},
    {307, 3, 0, {0, 0, 0}, {360, 720, 1}},     {308, 3, 0, {0, 0, 0}, {360, 720, 1}},
    {309, 3, 0, {0, 0, 0}, {360, 720, 1}},
};

TEST(PrintModeTables, EveryRowFollowsItsTableAndPaperKind) {
  struct Table_Case {
    const char* label;
    Ink_Set ink_set;
    bool colour;
    int32_t rows;
    Fixed_Words fixed;
  };
  // A and B are the colour tables and C and D the others, for ink sets 0 and 1 respectively.
  const Table_Case tables[] = {
      {"A", Ink_Set::set0, true, 14, {11, 1, 1, 2}},
      {"B", Ink_Set::set1, true, 22, {1, 6, 6, 2}},
      {"C", Ink_Set::set0, false, 14, {11, 1, 0, 0}},
      {"D", Ink_Set::set1, false, 22, {1, 6, 0, 0}},
  };
  for (const Table_Case& t : tables) {
    const PrintModeTable& table = PrintModeTableOf(t.ink_set, t.colour);
    ASSERT_EQ(table.row_count, t.rows) << t.label;
    for (int32_t row = 0; row < table.row_count; ++row) {
      const int32_t* w = table.rows[row].word;
      // For example, row 13 is kind 6 at 720 dpi and row 14 is kind 7 at 360 dpi.
      const Kind_Words& kind = kKinds[row / 2];
      const bool at_360 = row % 2 == 0;
      SCOPED_TRACE(testing::Message() << "table " << t.label << " row " << row);
      EXPECT_EQ(w[0], kind.word0);
      EXPECT_EQ(w[1], t.fixed.word1);
      EXPECT_EQ(w[2], 7);
      EXPECT_EQ(w[3], t.fixed.word3);
      EXPECT_EQ(w[4], t.fixed.word4);
      EXPECT_EQ(w[5], at_360 ? 360 : 720);
      EXPECT_EQ(w[6], at_360 ? 360 : 720);
      const int32_t* at_360_words = t.ink_set == Ink_Set::set0 ? kind.set0_360 : kind.set1_360;
      // At 720 dpi, words 7 to 9 are 720, 720 and 1 whatever the kind. Only the 360 rows take them
      // from the kind and ink set.
      EXPECT_EQ(w[7], at_360 ? at_360_words[0] : 720);
      EXPECT_EQ(w[8], at_360 ? at_360_words[1] : 720);
      EXPECT_EQ(w[9], at_360 ? at_360_words[2] : 1);
      EXPECT_EQ(w[10], 2);
      EXPECT_EQ(w[11], t.fixed.word11);
      EXPECT_EQ(w[12], 1024);
      EXPECT_EQ(w[13], kind.word13);
      EXPECT_EQ(w[14], 100);
      EXPECT_EQ(w[15], kind.word15);
      EXPECT_EQ(w[16], 0);
      EXPECT_EQ(w[17], 0);
    }
  }
}

TEST(PrintModeTables, TheWorkedRows) {
  // a0 is table A row 0, kind 0 at 360: word 0 is 1, the fixed words are 11, 1, 1 and 2, and the
  // set-0 words are 720, 360 and 3. d1 is table D row 1, kind 0 at 720: the fixed words are 1, 6,
  // 0 and 0, and words 7 to 9 are 720, 720 and 1.
  const std::vector<int32_t> a0 = {1, 11, 7, 1, 1, 360, 360, 720, 360, 3, 2, 2, 1024, 1, 100, 0, 0, 0};
  const std::vector<int32_t> d1 = {1, 1, 7, 6, 0, 720, 720, 720, 720, 1, 2, 0, 1024, 1, 100, 0, 0, 0};
  const int32_t* a = PrintModeTableOf(Ink_Set::set0, true).rows[0].word;
  const int32_t* d = PrintModeTableOf(Ink_Set::set1, false).rows[1].word;
  EXPECT_EQ(std::vector<int32_t>(a, a + kPrintModeWords), a0);
  EXPECT_EQ(std::vector<int32_t>(d, d + kPrintModeWords), d1);
}

// Two rows per paper kind: with 14 and 22 rows, the lists hold 7 and 11 names.
TEST(PrintModeTables, RowsPerPaperKindMatchThePaperLists) {
  EXPECT_EQ(PrintModeTableOf(Ink_Set::set0, true).row_count, 2 * PaperKindCount(PaperKindNames4c));
  EXPECT_EQ(PrintModeTableOf(Ink_Set::set1, true).row_count, 2 * PaperKindCount(PaperKindNames7c));
}

TEST(PrintModeTables, TheRowOfAPaperKindAndResolution) {
  struct Row_Case {
    Ink_Set ink_set;
    int32_t paper_kind;
    int32_t dpi;
    int32_t row;
  };
  // The row is 2 x kind, plus 1 unless the dpi is 360. For example, set 1, kind 10 at 720 gives
  // 21. Kind 7 lies outside set 0's seven kinds, so it becomes kind 0, and at 720 that gives row
  // 1.
  const Row_Case cases[] = {
      {Ink_Set::set0, 0, 360, 0},   {Ink_Set::set0, 0, 720, 1},  {Ink_Set::set0, 6, 360, 12},
      {Ink_Set::set0, 6, 100, 13},  // every resolution but 360 takes the second row
      {Ink_Set::set1, 10, 720, 21}, {Ink_Set::set1, 7, 360, 14},
      // Paper kinds outside the ink set's paper list stand for the default, paper kind 0.
      {Ink_Set::set0, 7, 720, 1},   {Ink_Set::set0, -1, 360, 0}, {Ink_Set::set1, 11, 360, 0},
      {Ink_Set::set1, INT_MAX, 720, 1}, {Ink_Set::set1, INT_MIN, 720, 1},
  };
  for (const Row_Case& c : cases) {
    EXPECT_EQ(PrintModeRowIndex(c.ink_set, c.paper_kind, c.dpi), c.row)
        << "kind " << c.paper_kind << " at " << c.dpi;
  }
  const PrintModeTable& a = PrintModeTableOf(Ink_Set::set0, true);
  // An index past the last row, or a negative one, gives row 0. 14 is one past the end of a 14-row
  // table.
  EXPECT_EQ(&PrintModeRowAt(a, 13), &a.rows[13]);
  EXPECT_EQ(&PrintModeRowAt(a, 14), &a.rows[0]);
  EXPECT_EQ(&PrintModeRowAt(a, -1), &a.rows[0]);
}

TEST(PrintModeTables, CartridgeOptionChoosesTheInkSet) {
  // Only option 0 chooses set 0; every other value tried, negative ones included, chooses set 1.
  EXPECT_EQ(InkSetOf(0), Ink_Set::set0);
  EXPECT_EQ(InkSetOf(1), Ink_Set::set1);
  EXPECT_EQ(InkSetOf(5), Ink_Set::set1);
  EXPECT_EQ(InkSetOf(-1), Ink_Set::set1);
}

TEST(JobCodes, OptionCodesWithTheDefaultRowOutsideTheTable) {
  struct Code_Case {
    const OptionEntry* table;
    Custom_Data_Key key;
    int32_t index;
    int32_t code;
  };
  // An index inside the table gives that row's code. A negative index, or one at or past the
  // closing row, gives the default: 150 for both gamma keys and 0 for the other keys tried here.
  // Index 3 is the gamma table's closing row.
  const Code_Case cases[] = {
      {GammaOptions, Custom_Data_Key::GammaMode_360, 0, 150},
      {GammaOptions, Custom_Data_Key::GammaMode_720, 2, 220},
      {GammaOptions, Custom_Data_Key::GammaMode_360, 3, 150},  // the closing row is no row
      {GammaOptions, Custom_Data_Key::GammaMode_720, 7, 150},
      {QualityOptions, Custom_Data_Key::ColorCorrectMode, 1, 2},
      {QualityOptions, Custom_Data_Key::ColorCorrectMode, -1, 0},
      {CutMethodOptions, Custom_Data_Key::CutAdjustMode_360, 3, 3},
      {CutMethodOptions, Custom_Data_Key::CutAdjustMode_720, INT_MAX, 0},
      {PlatenGapOptions, Custom_Data_Key::PlatenGapMode_360, 4, 4},
      {PlatenGapOptions, Custom_Data_Key::PlatenGapMode_720, 5, 0},
      {EjectRollerOptions, Custom_Data_Key::EjectRollerMode_360, 2, 2},
      {EjectRollerOptions, Custom_Data_Key::EjectRollerMode_720, INT_MIN, 0},
  };
  for (const Code_Case& c : cases) {
    EXPECT_EQ(OptionCodeOrDefault(c.table, c.index, c.key), c.code) << "index " << c.index;
  }
}

TEST(JobCodes, SuctionCodes) {
  const int32_t indices[] = {0, 1, 2, 3, 4, 5, -1, INT_MAX};
  // Indices 0 to 4 give 100, 50, 30, 10 and 6. Index 5, negative indices and INT_MAX all give 100.
  const int32_t codes[] = {100, 50, 30, 10, 6, 100, 100, 100};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(SuctionCode(indices[i]), codes[i]) << "index " << indices[i];
}

TEST(JobCodes, DensityFactors) {
  struct Density_Case {
    int32_t density;
    int32_t factor;  // (density / 100 + 1) x 1024 truncated toward zero
  };
  // Worked values: -33 gives 0.67 x 1024 = 686.08, which is 686, and -1 gives 1013.76, which is
  // 1013. For 209715100, (2097151 + 1) x 1024 = 2147483648, one past INT_MAX, so the answer falls
  // back to 1024.
  const Density_Case cases[] = {
      {-50, 512}, {0, 1024}, {50, 1536}, {-33, 686}, {1, 1034}, {-100, 0}, {-150, -512}, {-1, 1013},
      {209715099, 2147483637},  // 2147483637.76
      // Factors beyond 32 bits take the nominal density's.
      {209715100, 1024}, {INT_MAX, 1024}, {INT_MIN, 1024},
  };
  for (const Density_Case& c : cases) EXPECT_EQ(DensityFactor(c.density), c.factor) << "density " << c.density;
}

}  // namespace

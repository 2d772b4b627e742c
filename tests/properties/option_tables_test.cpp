// The option tables and paper lists: their rows, codes, closing empty rows and name lengths, and
// the guarded lookup of a stored row index.
#include "properties/option_tables.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cwchar>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Rows = std::vector<std::pair<std::wstring, int32_t>>;

// One table under test: a label for messages, the table's first row, its array length including
// the closing row, and the rows it must hold.
struct Table_Case {
  const char* label;
  const OptionEntry* table;
  std::size_t extent;  // array elements, the closing row included
  Rows rows;
};

// N is deduced from the array reference, so `extent` always matches the array as it is declared.
template <std::size_t N>
Table_Case table_case(const char* label, const OptionEntry (&table)[N], Rows rows) {
  return {label, table, N, std::move(rows)};
}

// Codes need not equal row numbers. For example, QualityOptions' second row "Vivid" has code 2.
std::vector<Table_Case> option_tables() {
  return {
      table_case("GammaOptions", GammaOptions, {{L"1.5", 150}, {L"1.8", 180}, {L"2.2", 220}}),
      table_case("QualityOptions", QualityOptions, {{L"Photo-realistic", 0}, {L"Vivid", 2}}),
      table_case("CutMethodOptions", CutMethodOptions,
                 {{L"Standard", 0}, {L"Thin Paper", 1}, {L"Thick Paper, Fast", 2}, {L"Thick Paper, Slow", 3}}),
      table_case("PlatenGapOptions", PlatenGapOptions,
                 {{L"Auto", 0}, {L"Wider", 1}, {L"Wide", 2}, {L"Standard", 3}, {L"Narrow", 4}}),
      table_case("EjectRollerOptions", EjectRollerOptions,
                 {{L"Auto", 0}, {L"Starwheel-Sheet", 1}, {L"Starwheel-Roll Curled", 2}, {L"No Roller-Roll Normal", 3}}),
  };
}

// A name is terminated inside its 60-character field.
bool terminated_in_field(const wchar_t* name) { return wmemchr(name, L'\0', kOptionNameLength) != nullptr; }

// These checks fail the build rather than the run. The code sits directly after the 60 wide
// characters, with no padding between them.
TEST(OptionTables, RowLayoutIsSixtyWideCharactersThenTheCode) {
  static_assert(sizeof(OptionEntry::name) == 60 * sizeof(wchar_t));
  static_assert(offsetof(OptionEntry, code) == 60 * sizeof(wchar_t));
  static_assert(sizeof(OptionEntry::code) == 4);
}

TEST(OptionTables, RowsAndCodesInOrder) {
  for (const Table_Case& c : option_tables()) {
    // A failed ASSERT returns from the whole test, so rows of a table with the wrong count are
    // never indexed.
    ASSERT_EQ(OptionRowCount(c.table), static_cast<int>(c.rows.size())) << c.label;
    for (std::size_t row = 0; row < c.rows.size(); ++row) {
      EXPECT_EQ(std::wstring(c.table[row].name), c.rows[row].first) << c.label << " row " << row;
      EXPECT_EQ(c.table[row].code, c.rows[row].second) << c.label << " row " << row;
    }
  }
}

// The closing empty row is the array's last element, so a scan never runs past the array.
TEST(OptionTables, EachEndsWithItsOnlyEmptyRow) {
  for (const Table_Case& c : option_tables()) {
    EXPECT_EQ(c.table[c.extent - 1].name[0], L'\0') << c.label;
    // A count of extent − 1 means the scan met no empty row before the last one. For example,
    // GammaOptions has extent 4 and three rows.
    EXPECT_EQ(static_cast<std::size_t>(OptionRowCount(c.table)), c.extent - 1) << c.label;
  }
}

TEST(OptionTables, NamesFitTheirFieldAndDiffer) {
  for (const Table_Case& c : option_tables()) {
    std::set<std::wstring> names;
    // The closing row is included in the termination check but left out of the set. A set size of
    // extent − 1 then proves that no two names repeat.
    for (std::size_t row = 0; row < c.extent; ++row) {
      EXPECT_TRUE(terminated_in_field(c.table[row].name)) << c.label << " row " << row;
      if (row + 1 < c.extent) names.insert(c.table[row].name);
    }
    EXPECT_EQ(names.size(), c.extent - 1) << c.label;
  }
}

TEST(OptionTables, StoredIndexGivesItsRowsCode) {
  for (const Table_Case& c : option_tables()) {
    for (std::size_t row = 0; row < c.rows.size(); ++row) {
      // The -99 marker shows whether OptionCodeAt wrote the code at all.
      int32_t code = -99;
      EXPECT_TRUE(OptionCodeAt(c.table, static_cast<int32_t>(row), &code)) << c.label;
      EXPECT_EQ(code, c.rows[row].second) << c.label << " row " << row;
    }
  }
}

// A stored index is not corrected on reading; outside the rows it names no code.
TEST(OptionTables, IndexOutsideTheRowsGivesNoCode) {
  for (const Table_Case& c : option_tables()) {
    const int32_t rows = static_cast<int32_t>(c.rows.size());
    // The indices are -1, the row count, one past it, 7 (past every table here, since the largest
    // has five rows), and both int32 extremes. `code` must stay -99, so a miss leaves the output
    // untouched.
    for (int32_t index : {-1, rows, rows + 1, 7, INT32_MIN, INT32_MAX}) {
      int32_t code = -99;
      EXPECT_FALSE(OptionCodeAt(c.table, index, &code)) << c.label << " index " << index;
      EXPECT_EQ(code, -99) << c.label << " index " << index;
    }
  }
}

TEST(PaperLists, SevenAndElevenNamesClosedByAnEmptyName) {
  EXPECT_EQ(PaperKindCount(PaperKindNames4c), 7);
  EXPECT_EQ(PaperKindCount(PaperKindNames7c), 11);
  // Array sizes are the names plus one closing empty name: 7 + 1 and 11 + 1.
  EXPECT_EQ(std::size(PaperKindNames4c), 8u);
  EXPECT_EQ(std::size(PaperKindNames7c), 12u);
  EXPECT_EQ(PaperKindNames4c[7][0], L'\0');
  EXPECT_EQ(PaperKindNames7c[11][0], L'\0');
}

TEST(PaperLists, TheSecondListBeginsWithTheFirst) {
  for (int row = 0; row < 7; ++row) {
    EXPECT_EQ(std::wstring(PaperKindNames7c[row]), std::wstring(PaperKindNames4c[row])) << row;
  }
}

TEST(PaperLists, NamesFitTheirFieldAndDiffer) {
  std::set<std::wstring> names;
  // The closing empty name is checked for termination but kept out of the set, so the expected 11
  // are the distinct non-empty names.
  for (const PaperKindName& name : PaperKindNames7c) {
    EXPECT_TRUE(terminated_in_field(name));
    if (name[0] != L'\0') names.insert(name);
  }
  // The 4c names are only checked for termination. Their distinctness follows from the prefix test
  // above, since they are the first seven 7c names.
  for (const PaperKindName& name : PaperKindNames4c) EXPECT_TRUE(terminated_in_field(name));
  EXPECT_EQ(names.size(), 11u);
}

}  // namespace

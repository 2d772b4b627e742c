// Filling the colour combos and selecting their items, and finding a colour by its name.
#include <gtest/gtest.h>

#include "color_combo_test.h"
#include "properties/color_combo_box.h"
#include "properties/color_names.h"

namespace {

// Expected item texts after any fill without "Other Colors", in list order; a name's position here
// is the item index that Fill_Case.selected expects.
const std::vector<std::wstring> kNamedTexts = {L"White", L"Red",  L"Yellow",  L"Green",
                                               L"Cyan",  L"Blue", L"Magenta", L"Black"};
// Item data in the same order as kNamedTexts: White is paired with 0x000000 and Black with
// 0xFFFFFF, while the six chromatic names carry their own values.
const std::vector<DWORD_PTR> kNamedData = {0x000000, 0x0000FF, 0x00FFFF, 0x00FF00,
                                           0xFFFF00, 0xFF0000, 0xFF00FF, 0xFFFFFF};

// Texts of a combo filled with the "Other Colors" item: the eight names, then "Other Colors" at
// index 8.
std::vector<std::wstring> with_other_text() {
  std::vector<std::wstring> texts = kNamedTexts;
  texts.push_back(L"Other Colors");
  return texts;
}

// The ninth item carries the filled value itself, named or not; e.g. filling with 0x0000FF gives
// the eight named values followed by 0x0000FF again.
std::vector<DWORD_PTR> with_other_data(DWORD_PTR value) {
  std::vector<DWORD_PTR> data = kNamedData;
  data.push_back(value);
  return data;
}

// A value, the item it selects (CB_ERR: none) and the name it loads (null: the name is left).
struct Fill_Case {
  uint32_t value;
  int selected;
  const wchar_t* name;
};

// Each `selected` equals the position of `name` in kNamedTexts, e.g. 0xFF0000 selects item 5,
// "Blue".
const Fill_Case kNamedCases[] = {
    {0x000000, 0, L"White"}, {0x0000FF, 1, L"Red"},  {0x00FFFF, 2, L"Yellow"},  {0x00FF00, 3, L"Green"},
    {0xFFFF00, 4, L"Cyan"},  {0xFF0000, 5, L"Blue"}, {0xFF00FF, 6, L"Magenta"}, {0xFFFFFF, 7, L"Black"},
};

using ColorCombo = Color_Combo_Test;

// The same combo is refilled on every iteration, so the exact eight-item lists also show that a
// fill replaces the earlier items instead of appending to them.
TEST_F(ColorCombo, FillListsTheEightNamesWithTheirStoredValues) {
  for (const Fill_Case& c : kNamedCases) {
    SCOPED_TRACE(c.name);
    // Starting from a text that is none of the names shows whether the fill wrote the name.
    CString name = L"unchanged";
    FillColorCombo(m_compare, c.value, name);
    EXPECT_EQ(item_texts(m_compare), kNamedTexts);
    EXPECT_EQ(item_data(m_compare), kNamedData);
    EXPECT_EQ(m_compare.GetCurSel(), c.selected);
    EXPECT_STREQ(name, c.name);
  }
}

TEST_F(ColorCombo, FillWithAnUnnamedValueSelectsNothingAndLeavesTheName) {
  CString red;
  FillColorCombo(m_compare, 0x0000FF, red);  // a selection to lose
  for (const uint32_t value : {0x7F7FFFu, 0x123456u}) {  // in the picker's palette, and in none
    CString name = L"White";
    FillColorCombo(m_compare, value, name);
    EXPECT_EQ(item_texts(m_compare), kNamedTexts);
    EXPECT_EQ(m_compare.GetCurSel(), CB_ERR);
    EXPECT_STREQ(name, L"White");
  }
}

// Unlike FillColorCombo, an unnamed value here selects "Other Colors" and loads that text as the
// name.
TEST_F(ColorCombo, FillWithOtherAddsOtherColorsCarryingTheValue) {
  for (const Fill_Case& c : kNamedCases) {
    SCOPED_TRACE(c.name);
    CString name;
    FillColorComboWithOther(m_swap, c.value, name);
    EXPECT_EQ(item_texts(m_swap), with_other_text());
    EXPECT_EQ(item_data(m_swap), with_other_data(c.value));
    EXPECT_EQ(m_swap.GetCurSel(), c.selected);
    EXPECT_STREQ(name, c.name);
  }
  for (const uint32_t value : {0x7F7FFFu, 0x123456u}) {
    SCOPED_TRACE(value);
    CString name = L"White";
    FillColorComboWithOther(m_swap, value, name);
    EXPECT_EQ(item_texts(m_swap), with_other_text());
    EXPECT_EQ(item_data(m_swap), with_other_data(value));
    // Index 8 is the "Other Colors" item added after the eight names.
    EXPECT_EQ(m_swap.GetCurSel(), 8);
    EXPECT_STREQ(name, L"Other Colors");
  }
}

// After this fill, "Other Colors" carries 0x123456, which matches no named item.
TEST_F(ColorCombo, SelectFixedItemSelectsNamedValuesOnly) {
  CString name;
  FillColorComboWithOther(m_swap, 0x123456, name);
  for (const Fill_Case& c : kNamedCases) {
    SelectFixedColorItem(m_swap, c.value);
    EXPECT_EQ(m_swap.GetCurSel(), c.selected) << c.name;
  }
  SelectFixedColorItem(m_swap, 0x123456);  // "Other Colors" carries it, but only names are selected so
  // 7 is left over from Black, the last named value of the loop: a value with no named item leaves
  // the previous selection as it was.
  EXPECT_EQ(m_swap.GetCurSel(), 7);
  SelectFixedColorItem(m_swap, 0xFEFEFE);
  EXPECT_EQ(m_swap.GetCurSel(), 7);
}

// Matching is exact and case-sensitive: a different case, a trailing space, a prefix, the empty
// text and the "Other Colors" text all give -1.
TEST_F(ColorCombo, ColorIndexFromNameTakesTheExactNames) {
  const std::pair<const wchar_t*, int> cases[] = {
      {L"White", 0}, {L"Red", 1},   {L"Yellow", 2},  {L"Green", 3},        {L"Cyan", 4},
      {L"Blue", 5},  {L"Magenta", 6}, {L"Black", 7}, {L"Other Colors", -1}, {L"white", -1},
      {L"BLACK", -1}, {L"Blue ", -1}, {L"Bl", -1},   {L"", -1},
  };
  for (const auto& [name, index] : cases) EXPECT_EQ(ColorIndexFromName(name), index) << name;
}

// Without the plug-in's strings, no name matches: not even an empty text.
TEST_F(ColorCombo, ColorIndexFromNameWithoutTheStringsFindsNothing) {
  // Clearing the resource handle that SetUp installed in m_state takes away the module the names
  // are loaded from.
  m_state.m_hCurrentResourceHandle = nullptr;
  EXPECT_EQ(ColorIndexFromName(L""), -1);
  EXPECT_EQ(ColorIndexFromName(L"White"), -1);
}

}  // namespace

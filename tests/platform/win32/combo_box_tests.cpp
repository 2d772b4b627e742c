// Combo boxes: items and item data, the selection, prefix search, notifications, owner drawing.
#include <windows.h>

#include "control_test.h"

namespace {

using namespace control_test;

class ComboBoxes : public ControlTest {
 protected:
  // Appends each text in order and ignores the index each append answers.
  void add(HWND combo, std::initializer_list<const wchar_t*> texts) {
    for (const wchar_t* text : texts) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  // Asks for the length first, then fills a buffer one longer than that with '#'. A '\0' in the
  // last slot proves the terminator was written exactly at `length`. A missing index yields the
  // marker text "<CB_ERR>".
  std::wstring item_text(HWND combo, int index) {
    const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR) return L"<CB_ERR>";
    std::wstring text(static_cast<size_t>(length) + 1, L'#');
    EXPECT_EQ(SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data())), length);
    EXPECT_EQ(text.back(), L'\0');
    text.pop_back();
    return text;
  }
};

// Adding appends, inserting at 0 goes first and inserting at -1 appends, answering index 3. Index
// 5 lies past the three items and is refused, leaving Film, Plain, Coated, Glossy.
TEST_F(ComboBoxes, ItemsKeepTheOrderTheyWereAddedAndInsertedIn) {
  const HWND combo = item(kList);
  EXPECT_EQ(SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Plain")), 0);
  EXPECT_EQ(SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Coated")), 1);
  EXPECT_EQ(SendMessageW(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(L"Film")), 0);
  EXPECT_EQ(SendMessageW(combo, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"Glossy")), 3);
  EXPECT_EQ(SendMessageW(combo, CB_INSERTSTRING, 5, reinterpret_cast<LPARAM>(L"Beyond")), CB_ERR);
  EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 4);
  EXPECT_EQ(item_text(combo, 0), L"Film");
  EXPECT_EQ(item_text(combo, 1), L"Plain");
  EXPECT_EQ(item_text(combo, 3), L"Glossy");
  EXPECT_EQ(item_text(combo, 4), L"<CB_ERR>");
  EXPECT_TRUE(events().empty());  // what the program does tells the program nothing
}

// Each step gives a message, its wParam, the expected answer, and the selection expected
// afterwards.
TEST_F(ComboBoxes, TheSelectionFollowsInsertionsAndDeletions) {
  const HWND combo = item(kList);
  add(combo, {L"a", L"b", L"c", L"d"});
  struct Step {
    UINT message;
    WPARAM wParam;
    LRESULT answer;
    LRESULT selection;
  };
  // Trace: after selecting c in a, b, c, d, deleting index 0 leaves b, c, d and moves the
  // selection to 1. Deleting d leaves it at 1, and deleting c clears it. CB_DELETESTRING answers
  // the count left. An out-of-range or -1 CB_SETCURSEL answers CB_ERR and clears the selection.
  const Step steps[] = {
      {CB_GETCURSEL, 0, CB_ERR, CB_ERR},
      {CB_SETCURSEL, 2, 2, 2},
      {CB_DELETESTRING, 0, 3, 1},  // an item before the selection moves it up
      {CB_DELETESTRING, 2, 2, 1},  // one after leaves it
      {CB_DELETESTRING, 1, 1, CB_ERR},  // the selected one takes it along
      {CB_DELETESTRING, 1, CB_ERR, CB_ERR},
      {CB_SETCURSEL, 0, 0, 0},
      {CB_SETCURSEL, 1, CB_ERR, CB_ERR},  // one past the items clears
      {CB_SETCURSEL, 0, 0, 0},
      {CB_SETCURSEL, static_cast<WPARAM>(-1), CB_ERR, CB_ERR},
      {CB_SETCURSEL, 0, 0, 0},
      {CB_RESETCONTENT, 0, CB_OKAY, CB_ERR},
  };
  // Checks the answer and then the selection after every step, naming the message and wParam when
  // one fails.
  for (const Step& step : steps) {
    EXPECT_EQ(SendMessageW(combo, step.message, step.wParam, 0), step.answer) << step.message << " " << step.wParam;
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), step.selection) << step.message << " " << step.wParam;
  }
  EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 0);
}

// With "b" selected at 1, inserting "z" at 0 pushes the selection to 2, so it stays on "b".
TEST_F(ComboBoxes, InsertingBeforeTheSelectionMovesItDown) {
  const HWND combo = item(kList);
  add(combo, {L"a", L"b"});
  SendMessageW(combo, CB_SETCURSEL, 1, 0);
  SendMessageW(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(L"z"));
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
}

// Data defaults to 0 and an index past the two items answers CB_ERR. Inserting "Black" at 0 moves
// "Red" to index 2, and its data moves with it.
TEST_F(ComboBoxes, ItemDataBelongsToItsItem) {
  const HWND combo = item(kDrawnWithStrings);
  add(combo, {L"White", L"Red"});
  EXPECT_EQ(SendMessageW(combo, CB_SETITEMDATA, 1, 0x0000FF), CB_OKAY);
  EXPECT_EQ(SendMessageW(combo, CB_SETITEMDATA, 2, 0x0000FF), CB_ERR);
  EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, 1, 0), 0x0000FF);
  EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, 0, 0), 0);
  EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, 2, 0), CB_ERR);
  SendMessageW(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(L"Black"));
  EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, 2, 0), 0x0000FF);
}

TEST_F(ComboBoxes, FindAndSelectMatchAPrefixWithoutRegardToCase) {
  const HWND combo = item(kList);
  add(combo, {L"Plain Paper", L"Photo Paper", L"Photo Film", L"Banner"});
  struct Case {
    const wchar_t* prefix;
    WPARAM start;
    LRESULT found;
  };
  // Matching ignores case and only counts from the first character. The search starts after
  // `start` and wraps round to `start` itself. A start of -1 or past the items searches them all.
  const Case cases[] = {
      {L"photo", static_cast<WPARAM>(-1), 1},
      {L"PHOTO F", static_cast<WPARAM>(-1), 2},
      {L"Photo", 1, 2},  // the search starts after the start item
      {L"Photo", 2, 1},  // and goes round
      {L"Plain", 0, 0},  // round to the start item itself
      {L"Plain Paper, glossy", static_cast<WPARAM>(-1), CB_ERR},  // longer than the item
      {L"Paper", static_cast<WPARAM>(-1), CB_ERR},  // inside, not at the start
      {L"", static_cast<WPARAM>(-1), CB_ERR},  // an empty prefix finds nothing
      {L"b", 99, 3},  // a start past the items searches all
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SendMessageW(combo, CB_FINDSTRING, c.start, reinterpret_cast<LPARAM>(c.prefix)), c.found) << c.prefix;
  }
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);  // finding selects nothing

  // CB_SELECTSTRING searches the same way and selects the match. A miss answers CB_ERR and keeps
  // the current selection, 3 here.
  EXPECT_EQ(SendMessageW(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"ban")), 3);
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 3);
  EXPECT_EQ(SendMessageW(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"Roll")), CB_ERR);
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 3);  // a failed search keeps the selection
  EXPECT_TRUE(events().empty());
}

// With nothing selected the text is empty. A buffer of 3 takes two characters plus the terminator,
// answering 2. SetWindowTextW is refused and the selection is unchanged.
TEST_F(ComboBoxes, ADropDownListShowsItsSelectionAsItsText) {
  const HWND combo = item(kList);
  add(combo, {L"Normal", L"High"});
  wchar_t text[8] = L"xxxxxxx";
  EXPECT_EQ(GetWindowTextLengthW(combo), 0);
  SendMessageW(combo, CB_SETCURSEL, 1, 0);
  EXPECT_EQ(GetWindowTextW(combo, text, 8), 4);
  EXPECT_STREQ(text, L"High");
  EXPECT_EQ(GetWindowTextW(combo, text, 3), 2);
  EXPECT_STREQ(text, L"Hi");
  EXPECT_FALSE(SetWindowTextW(combo, L"Normal"));
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
}

// Without strings, the lParam of CB_ADDSTRING is stored as the item's data, and CB_FINDSTRING
// compares data exactly. CB_GETLBTEXT copies sizeof(LRESULT) bytes of data, and data[1] staying 0
// shows nothing more was written.
TEST_F(ComboBoxes, AnOwnerDrawnBoxWithoutStringsKeepsItemDataInPlaceOfTexts) {
  const HWND combo = item(kDrawnWithoutStrings);
  EXPECT_EQ(SendMessageW(combo, CB_ADDSTRING, 0, 0x00FF00), 0);
  EXPECT_EQ(SendMessageW(combo, CB_ADDSTRING, 0, 0xFF0000), 1);
  EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, 1, 0), 0xFF0000);
  EXPECT_EQ(SendMessageW(combo, CB_FINDSTRING, static_cast<WPARAM>(-1), 0xFF0000), 1);
  EXPECT_EQ(SendMessageW(combo, CB_FINDSTRING, static_cast<WPARAM>(-1), 0xFF), CB_ERR);
  LRESULT data[2] = {0, 0};
  EXPECT_EQ(SendMessageW(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(data)), static_cast<LRESULT>(sizeof(LRESULT)));
  EXPECT_EQ(data[0], 0x00FF00);
  EXPECT_EQ(data[1], 0);
}

// The selection changes before CBN_SELCHANGE, so the event already sees index 1 and "High". Index
// 2, index -1 and a disabled box are refused without events, so the selection stays 1.
TEST_F(ComboBoxes, AUserSelectionChangesBeforeCbnSelChange) {
  const HWND combo = item(kList);
  add(combo, {L"Normal", L"High"});
  EXPECT_TRUE(win32_stub::select_combo_item(combo, 1));
  ASSERT_EQ(events().size(), 1u);
  EXPECT_EQ(events()[0].id, kList);
  EXPECT_EQ(events()[0].code, static_cast<UINT>(CBN_SELCHANGE));
  EXPECT_EQ(events()[0].state, 1);
  EXPECT_EQ(events()[0].text, L"High");
  EXPECT_FALSE(win32_stub::select_combo_item(combo, 2));
  EXPECT_FALSE(win32_stub::select_combo_item(combo, -1));
  EnableWindow(combo, FALSE);
  EXPECT_FALSE(win32_stub::select_combo_item(combo, 0));
  EXPECT_EQ(events().size(), 1u);
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
}

// Closing a list that is not dropped down first drops it, which sends CBN_DROPDOWN and then
// CBN_CLOSEUP, and the close-up carries selection 1.
TEST_F(ComboBoxes, ClosingUpTheListNotifiesWithTheSelectionInPlace) {
  const HWND combo = item(kDrawnWithStrings);
  add(combo, {L"White", L"Red"});
  SendMessageW(combo, CB_SETCURSEL, 1, 0);
  EXPECT_TRUE(win32_stub::close_up_combo(combo));
  ASSERT_EQ(events().size(), 2u);
  EXPECT_EQ(events()[0].code, static_cast<UINT>(CBN_DROPDOWN));
  EXPECT_EQ(events()[1].code, static_cast<UINT>(CBN_CLOSEUP));
  EXPECT_EQ(events()[1].state, 1);
  EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
  // A list the program dropped down closes up with one notification.
  SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
  EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), TRUE);
  events().clear();
  EXPECT_TRUE(win32_stub::close_up_combo(combo));
  ASSERT_EQ(events().size(), 1u);
  EXPECT_EQ(events()[0].code, static_cast<UINT>(CBN_CLOSEUP));
}

// Each row is 16 pixels high, so item 2 spans 32 to 48. Item -1 draws at the top, and a disabled
// box adds ODS_DISABLED. Item 3 is past the items and kList is refused, so only three events are
// logged. The dc is only passed through and compared as given.
TEST_F(ComboBoxes, AnOwnerDrawnItemIsDrawnByTheParentWithItsDataAndRow) {
  const HWND combo = item(kDrawnWithStrings);
  add(combo, {L"White", L"Red", L"Yellow"});
  SendMessageW(combo, CB_SETITEMDATA, 2, 0x00FFFF);
  const HDC dc = reinterpret_cast<HDC>(0x1234);
  EXPECT_TRUE(win32_stub::draw_combo_item(combo, 2, ODS_FOCUS, dc));
  EXPECT_TRUE(win32_stub::draw_combo_item(combo, -1, 0, dc));
  EnableWindow(combo, FALSE);
  EXPECT_TRUE(win32_stub::draw_combo_item(combo, 0, ODS_COMBOBOXEDIT, dc));
  EXPECT_FALSE(win32_stub::draw_combo_item(combo, 3, 0, dc));
  EXPECT_FALSE(win32_stub::draw_combo_item(item(kList), 0, 0, dc));
  ASSERT_EQ(events().size(), 3u);
  const DRAWITEMSTRUCT& row = events()[0].draw;
  EXPECT_EQ(events()[0].message, WM_DRAWITEM);
  EXPECT_EQ(row.CtlType, static_cast<UINT>(ODT_COMBOBOX));
  EXPECT_EQ(row.CtlID, static_cast<UINT>(kDrawnWithStrings));
  EXPECT_EQ(row.itemID, 2u);
  EXPECT_EQ(row.itemAction, ODA_DRAWENTIRE);
  EXPECT_EQ(row.itemState, ODS_FOCUS);
  EXPECT_EQ(row.hwndItem, combo);
  EXPECT_EQ(row.hDC, dc);
  EXPECT_EQ(row.itemData, 0x00FFFFu);
  // Rows of 16 pixels in a box 80 dialog units (160 pixels) wide.
  EXPECT_EQ(row.rcItem.left, 0);
  EXPECT_EQ(row.rcItem.top, 32);
  EXPECT_EQ(row.rcItem.right, 160);
  EXPECT_EQ(row.rcItem.bottom, 48);
  EXPECT_EQ(events()[1].draw.itemID, static_cast<UINT>(-1));
  EXPECT_EQ(events()[1].draw.rcItem.top, 0);
  EXPECT_EQ(events()[2].draw.itemState, ODS_COMBOBOXEDIT | ODS_DISABLED);
  EXPECT_EQ(events()[2].draw.rcItem.bottom, 16);
}

// Index -1 sets the height of the selection field and index 0 that of the list items; each keeps
// its own value, and a height of 0 is refused.
TEST_F(ComboBoxes, ItemHeightsAreKeptApart) {
  const HWND combo = item(kDrawnWithStrings);
  EXPECT_EQ(SendMessageW(combo, CB_SETITEMHEIGHT, 0, 20), CB_OKAY);
  EXPECT_EQ(SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 18), CB_OKAY);
  EXPECT_EQ(SendMessageW(combo, CB_SETITEMHEIGHT, 0, 0), CB_ERR);
  EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0), 20);
  EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 18);
}

}  // namespace

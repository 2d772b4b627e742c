// Data exchange in both directions, in the order DoDataExchange gives, and a failed validation
// that stops UpdateData after the library's message.
#include "mfc_test.h"
#include "test_dialog.h"

namespace {

using namespace mfc_stub;

// Each test runs one CTestDlg modally from queued actions; shown() takes its control state from
// inside the run through an `inspect` action.
class DataExchange : public MfcTest {
 protected:
  // The dialog's control texts and check mark as the user sees them.
  struct Shown {
    UINT option;
    int listSelection;
    std::wstring listText, colorText, text, number, dropText;
    int textLimit;
  };
  // shown() reads the controls through messages, not the dialog's members, so it sees what the
  // opening exchange put into the controls and not the member values.
  static Shown shown(HWND window) {
    auto text_of = [&](int id) {
      CString value;
      CWnd::FromHandle(window)->GetDlgItemText(id, value);
      return std::wstring(value);
    };
    return {static_cast<UINT>(SendMessageW(GetDlgItem(window, IDC_OPTION), BM_GETCHECK, 0, 0)),
            static_cast<int>(SendMessageW(GetDlgItem(window, IDC_LIST), CB_GETCURSEL, 0, 0)),
            text_of(IDC_LIST),
            text_of(IDC_COLORS),
            text_of(IDC_TEXT),
            text_of(IDC_NUMBER),
            text_of(IDC_DROPDOWN),
            static_cast<int>(SendMessageW(GetDlgItem(window, IDC_TEXT), EM_GETLIMITTEXT, 0, 0))};
  }

  CTestDlg dialog;
};

TEST_F(DataExchange, OpeningLoadsTheMembersIntoTheControls) {
  dialog.option = 1;
  dialog.listText = L"g";        // the library's prefix match picks "Gamma"
  dialog.colorText = L"GREEN";   // without regard to case
  dialog.text = L"xyz";
  dialog.number = -7;
  // No closing action is queued; the `inspect` action records the controls while the dialog is
  // open.
  dialog.dropText = L"Cardboard";  // no item: the drop-down's edit takes the text
  Shown seen{};
  queue_actions(kTestTemplate, {inspect([&](HWND window) { seen = shown(window); })});
  dialog.DoModal();
  EXPECT_EQ(seen.option, 1u);
  // The list item that matches "g" by prefix is "Gamma", at index 2.
  EXPECT_EQ(seen.listSelection, 2);
  EXPECT_EQ(seen.listText, L"Gamma");
  EXPECT_EQ(seen.colorText, L"Green");
  EXPECT_EQ(seen.text, L"xyz");
  EXPECT_EQ(seen.number, L"-7");
  EXPECT_EQ(seen.dropText, L"Cardboard");
  EXPECT_EQ(seen.textLimit, 3);  // DDV_MaxChars limits typing
}

TEST_F(DataExchange, AListWithoutAMatchingItemKeepsNoSelectionAndSavesEmpty) {
  // No list item starts with "Delta", so the list has no selection and OK saves an empty text.
  dialog.listText = L"Delta";
  queue_actions(kTestTemplate, {ok()});
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.listText, L"");
}

TEST_F(DataExchange, OkSavesWhatTheUserChose) {
  // Selecting the whole number before typing makes "42" replace its text; the text field accepts
  // only 3 of the 4 typed characters.
  queue_actions(kTestTemplate, {check(IDC_OPTION), select(IDC_LIST, 1), select(IDC_COLORS, 0), type(IDC_TEXT, L"abcd"),
                                inspect([](HWND window) { SendMessageW(GetDlgItem(window, IDC_NUMBER), EM_SETSEL, 0, -1); }),
                                type(IDC_NUMBER, L"42"), ok()});
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.option, 1);
  EXPECT_EQ(dialog.listText, L"Beta");
  EXPECT_EQ(dialog.colorText, L"Red");
  EXPECT_EQ(dialog.text, L"abc");  // the fourth character was refused by the typing limit
  EXPECT_EQ(dialog.number, 42);
}

TEST_F(DataExchange, CancelSavesNothing) {
  dialog.text = L"old";
  // Two backspaces and "n" change the field, but cancelling keeps the member at "old".
  queue_actions(kTestTemplate, {type(IDC_TEXT, L"\b\bn"), cancel()});
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.text, L"old");
}

TEST_F(DataExchange, ATooLongTextFailsOkWithTheLibrarysMessageAndStopsTheExchangeThere) {
  dialog.number = 5;
  int selectionStart = -1, selectionEnd = -1;
  // SetDlgItemTextW puts in "abcd" past the typing limit, so OK's DDV_MaxChars check fails; the
  // next action reads the selection, and the dialog is still open for it.
  queue_actions(kTestTemplate, {type(IDC_NUMBER, L"9"), inspect([](HWND window) { SetDlgItemTextW(window, IDC_TEXT, L"abcd"); }), ok(),
                                inspect([&](HWND window) {
                                  Attached<CEdit>(GetDlgItem(window, IDC_TEXT)).GetSel(selectionStart, selectionEnd);
                                }),
                                cancel()});
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  const std::vector<win32_stub::MessageBoxRecord> boxes = win32_stub::message_boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"Enter no more than 3 characters.");
  EXPECT_EQ(boxes[0].type, MB_ICONEXCLAMATION);
  EXPECT_EQ(dialog.text, L"abcd");  // saved before its validation failed
  EXPECT_EQ(dialog.number, 5);      // the exchange stopped before the number
  EXPECT_EQ(selectionStart, 0);     // the user is put back into the field, its text selected
  EXPECT_EQ(selectionEnd, 4);
  // All five actions were played, the cancel included, so the failed OK left the dialog open.
  EXPECT_EQ(modal_runs()[0].played, 5u);
}

TEST_F(DataExchange, UpdateDataAnswersWhetherTheValidationPassed) {
  BOOL passed = TRUE, failed = TRUE;
  queue_actions(kTestTemplate, {inspect([&](HWND window) {
                                  // UpdateData(TRUE) is called during the modal run: the opening
                                  // text passes, then "long" has 4 characters, more than 3, and
                                  // fails.
                                  passed = dialog.UpdateData(TRUE);
                                  SetDlgItemTextW(window, IDC_TEXT, L"long");
                                  failed = dialog.UpdateData(TRUE);
                                })});
  dialog.DoModal();
  EXPECT_EQ(passed, TRUE);
  EXPECT_EQ(failed, FALSE);
}

TEST_F(DataExchange, ANumberFieldTakesOnlyADecimalInt) {
  struct Case {
    const wchar_t* typed;
    bool valid;
    int value;
  };
  // Surrounding spaces and a sign are accepted, as is the full int range; -2147483648 is written
  // as -2147483647 - 1 because 2147483648 is not an int. One past the maximum, other characters,
  // an empty text, a lone sign and an inner space are refused.
  const Case cases[] = {
      {L"42", true, 42},          {L"-17", true, -17},         {L"+8", true, 8},
      {L" 12 ", true, 12},        {L"2147483647", true, 2147483647}, {L"-2147483648", true, -2147483647 - 1},
      {L"2147483648", false, 0},  {L"4x", false, 0},           {L"", false, 0},
      {L"-", false, 0},           {L"1 2", false, 0},
  };
  for (const Case& c : cases) {
    // The state is reset for each case, so the message boxes and modal runs checked below are that
    // case's only.
    test_state::reset();
    CTestDlg numbers;
    numbers.number = 0;
    // A refused number fails OK with the message, no action is left, the run ends dry and DoModal
    // answers IDCANCEL with `number` still 0.
    queue_actions(kTestTemplate, {inspect([&](HWND window) { SetDlgItemTextW(window, IDC_NUMBER, c.typed); }), ok()});
    const INT_PTR result = numbers.DoModal();
    EXPECT_EQ(result, c.valid ? IDOK : IDCANCEL) << c.typed;
    EXPECT_EQ(numbers.number, c.value) << c.typed;
    const std::vector<win32_stub::MessageBoxRecord> boxes = win32_stub::message_boxes();
    if (c.valid) {
      EXPECT_TRUE(boxes.empty()) << c.typed;
    } else {
      ASSERT_EQ(boxes.size(), 1u) << c.typed;
      EXPECT_EQ(boxes[0].text, L"Please enter an integer.") << c.typed;
      EXPECT_TRUE(modal_runs()[0].ranDry) << c.typed;
    }
  }
}

TEST_F(DataExchange, ACheckStateNoBoxHasLoadsAsUnchecked) {
  // 7 is no state the check box has: it loads as unchecked, so OK saves 0.
  dialog.option = 7;
  queue_actions(kTestTemplate, {ok()});
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.option, 0);
}

}  // namespace

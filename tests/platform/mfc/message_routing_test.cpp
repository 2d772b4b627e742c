// Routing of a user's input through the message maps: buttons that change state before they
// notify, combo and edit notifications, slider notifications in WM_NOTIFY, help, and owner drawing
// reflected to the combo's own object.
#include "mfc_test.h"
#include "test_dialog.h"

#include <algorithm>

namespace {

using namespace mfc_stub;

// The fixture keeps one test dialog per test and plays queued user actions against it through
// `run`.
class MessageRouting : public MfcTest {
 protected:
  // Runs the test dialog with `actions`, then Cancel; answers its events after the opening ones
  // ("init", then "draw 0" as the dialog is first painted).
  Events run(std::vector<User_Action> actions) {
    // Cancel is appended so that every run ends by the Cancel button rather than by running dry.
    actions.push_back(cancel());
    queue_actions(kTestTemplate, std::move(actions));
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    const Events opening{L"init", L"draw 0"};
    // If the opening events differ, the whole list is returned after the failure, so the test's
    // own comparison shows what actually came.
    if (dialog.events.size() < opening.size() || !std::equal(opening.begin(), opening.end(), dialog.events.begin())) {
      ADD_FAILURE() << "the dialog did not open as expected";
      return dialog.events;
    }
    // The first two events, "init" and "draw 0", are skipped.
    return Events(dialog.events.begin() + 2, dialog.events.end());
  }

  CTestDlg dialog;
};

TEST_F(MessageRouting, CheckBoxesAndRadioButtonsChangeStateBeforeTheyNotify) {
  // The second check of IDC_THIRD changes nothing and produces no event, so 5 actions give 4
  // events; each event already shows the new check states.
  const Events events = run({click(IDC_OPTION), click(IDC_SECOND), check(IDC_THIRD), uncheck(IDC_OPTION),
                             check(IDC_THIRD)});
  EXPECT_EQ(events, Events({L"option 1001:1", L"radio 1003 1002:0 1003:1 1004:0", L"radio 1004 1002:0 1003:0 1004:1",
                            L"option 1001:0"}));
}

TEST_F(MessageRouting, ComboSelectionAndCloseUpReachTheirHandlers) {
  const Events events = run({select(IDC_LIST, 2), close_up(IDC_LIST)});
  EXPECT_EQ(events, Events({L"selchange 2", L"closeup"}));
}

TEST_F(MessageRouting, EditUpdateArrivesInsideTheCallThatSetTheText) {
  Events seenRightAfter;
  const Events events = run({type(IDC_TEXT, L"ab"), inspect([&](HWND window) {
                               CWnd::FromHandle(window)->GetDlgItem(IDC_TEXT)->SetWindowText(L"hi");
                               seenRightAfter = dialog.events;
                             })});
  // Typing "ab" sends one update per character, "a" and then "ab", and SetWindowText sends a
  // third.
  EXPECT_EQ(events, Events({L"update a", L"update ab", L"update hi"}));
  ASSERT_FALSE(seenRightAfter.empty());
  // The update for "hi" is already recorded when SetWindowText returns.
  EXPECT_EQ(seenRightAfter.back(), L"update hi");
}

TEST_F(MessageRouting, DataExchangeHoldsBackControlNotifications) {
  dialog.text = L"xyz";
  const Events events = run({inspect([&](HWND) {
    dialog.text = L"new";
    // Writing the member to the edit through UpdateData(FALSE) records no "update" event, even
    // though the edit's text changes.
    dialog.UpdateData(FALSE);
  })});
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(dialog.text, L"new");
}

TEST_F(MessageRouting, SliderNotificationsComeAsWmNotifyWithTheirAnswers) {
  const Events events = run({drag_slider(IDC_SLIDER, 30), release_slider(IDC_SLIDER), drag_slider(IDC_SLIDER, 99)});
  // OnInitDialog sets the slider's range to 0..40, so dragging to 99 stops at 40; the release
  // reports the slider's id, 1009, and the position 30.
  EXPECT_EQ(events, Events({L"draw 30", L"released 1009 30", L"draw 40"}));
}

TEST_F(MessageRouting, TheHelpKeyReachesTheDialogsHelpHandler) {
  EXPECT_EQ(run({help_key()}), Events({L"help 1"}));
}

TEST_F(MessageRouting, HelpThatADialogLeavesGoesOnToItsParent) {
  queue_actions(kNestedTemplate, {help_key(), cancel()});
  // The nested dialog has no help handler, so "help 1" is recorded by the parent; the nested run
  // then ends with IDCANCEL, 2.
  EXPECT_EQ(run({click(IDC_NESTED)}), Events({L"help 1", L"nested 2 parent disabled"}));
}

TEST_F(MessageRouting, HelpWithoutAParentEndsUnanswered) {
  LRESULT answer = -1;
  queue_actions(kNestedTemplate, {inspect([&](HWND window) {
                                    // The WM_HELP message carries the dialog itself as the window
                                    // asking for help.
                                    HELPINFO info{sizeof info, HELPINFO_WINDOW, 0, window, 0, {0, 0}};
                                    answer = SendMessageW(window, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
                                  }),
                                  cancel()});
  CNestedDlg nested(nullptr);
  EXPECT_EQ(nested.DoModal(), IDCANCEL);
  // The nested dialog has no parent to pass the help on to, so the message answers FALSE.
  EXPECT_EQ(answer, FALSE);
}

TEST_F(MessageRouting, OwnerDrawingIsReflectedToTheSubclassedCombosDrawItem) {
  const Events events = run({inspect([](HWND window) {
    EXPECT_TRUE(win32_stub::draw_combo_item(GetDlgItem(window, IDC_COLORS), 1, ODS_SELECTED, nullptr));
    EXPECT_TRUE(win32_stub::draw_combo_item(GetDlgItem(window, IDC_COLORS), 0, 0, nullptr));
  })});
  // The dialog's OnDrawItem records each draw and then passes it to the base class, which reflects
  // it to the combo's own DrawItem.
  EXPECT_EQ(events, Events({L"drawitem 1006", L"drawitem 1006"}));
  // The item data are the values OnInitDialog set: 0xFF00 = 65280 for Green and 0xFF = 255 for
  // Red.
  EXPECT_EQ(dialog.colors.draws, Events({L"item 1 data 65280 text Green", L"item 0 data 255 text Red"}));
}

TEST_F(MessageRouting, CommandsOfTheProgramReachTheCommandEntries) {
  bool answered = false;
  queue_actions(kTestTemplate, {inspect([&](HWND window) {
    // A WM_COMMAND for IDOK sent by the program ends the run with IDOK, just as a click does, and
    // SendMessage answers nonzero.
    answered = SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0) != 0;
  })});
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(answered);
}

TEST_F(MessageRouting, TemporaryObjectsAreOnePerWindowAndPermanentOnesWin) {
  run({inspect([&](HWND window) {
    const HWND edit = GetDlgItem(window, IDC_TEXT);
    // The edit has no permanent object, so FromHandle makes a temporary one and gives back the
    // same one on the next lookup.
    CWnd* first = CWnd::FromHandle(edit);
    EXPECT_EQ(CWnd::FromHandle(edit), first);
    EXPECT_EQ(CWnd::FromHandlePermanent(edit), nullptr);
    EXPECT_EQ(first->GetDlgCtrlID(), IDC_TEXT);
    // The combo is subclassed through DDX_Control, so lookup finds `dialog.colors` itself.
    EXPECT_EQ(CWnd::FromHandle(GetDlgItem(window, IDC_COLORS)), &dialog.colors);
    EXPECT_EQ(CWnd::FromHandle(window), &dialog);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
  })});
  EXPECT_EQ(dialog.colors.m_hWnd, nullptr);  // the window went with the dialog
}

}  // namespace

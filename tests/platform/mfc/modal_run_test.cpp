// DoModal: what ends a run and what it answers, running dry, nested dialogs with their own
// queues, and the record of the runs.
#include "mfc_test.h"
#include "test_dialog.h"

namespace mfc_stub {

// gtest uses this equality and PrintTo to compare the run records and to print them readably when
// they differ.
bool operator==(const Modal_Run& a, const Modal_Run& b) {
  return a.templateId == b.templateId && a.result == b.result && a.played == b.played && a.ranDry == b.ranDry;
}

void PrintTo(const Modal_Run& run, std::ostream* out) {
  *out << "{" << run.templateId << ", " << run.result << ", " << run.played << ", " << run.ranDry << "}";
}

}  // namespace mfc_stub

namespace {

using namespace mfc_stub;

class ModalRun : public MfcTest {};

// With nothing queued the run ends at once with IDCANCEL and never calls OnCancel; the record
// shows no action played and that the queue ran dry.
TEST_F(ModalRun, WithoutActionsTheRunEndsAtOnceWithCancelButWithoutOnCancel) {
  CTestDlg dialog;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.cancels, 0);
  EXPECT_EQ(dialog.events, Events({L"init", L"draw 0"}));  // the dialog was shown, so painted
  EXPECT_EQ(modal_runs(), std::vector<Modal_Run>({{kTestTemplate, IDCANCEL, 0, true}}));
  EXPECT_EQ(dialog.m_hWnd, nullptr);
  EXPECT_TRUE(win32_stub::windows().empty());
}

TEST_F(ModalRun, ActionsThatLeaveTheDialogOpenRunDry) {
  queue_actions(kTestTemplate, {click(IDC_OPTION), click(IDC_OPTION)});
  CTestDlg dialog;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.cancels, 0);
  // Both clicks are played but neither closes the dialog, so the run ends dry after 2.
  EXPECT_EQ(modal_runs(), std::vector<Modal_Run>({{kTestTemplate, IDCANCEL, 2, true}}));
}

struct Ending {
  const char* name;
  std::vector<User_Action> actions;
  INT_PTR result;
  int cancels;
};

TEST_F(ModalRun, EachWayOfClosingAnswersItsResult) {
  const Ending endings[] = {
      {"OK button", {ok()}, IDOK, 0},
      {"Cancel button", {cancel()}, IDCANCEL, 1},
      {"Escape", {escape()}, IDCANCEL, 1},
      {"close box", {inspect([](HWND dialog) { SendMessageW(dialog, WM_CLOSE, 0, 0); })}, IDCANCEL, 1},
      {"click on the OK button by id", {click(IDOK)}, IDOK, 0},
  };
  for (const Ending& ending : endings) {
    // The reset clears the previous case's record, so each case finds exactly one run in
    // modal_runs.
    test_state::reset();
    queue_actions(kTestTemplate, ending.actions);
    CTestDlg dialog;
    EXPECT_EQ(dialog.DoModal(), ending.result) << ending.name;
    // Cancel, Escape and WM_CLOSE all reach OnCancel; OK and a click on IDOK do not.
    EXPECT_EQ(dialog.cancels, ending.cancels) << ending.name;
    EXPECT_EQ(modal_runs(), std::vector<Modal_Run>({{kTestTemplate, ending.result, 1, false}})) << ending.name;
  }
}

TEST_F(ModalRun, ActionsAfterTheEndAreNotPlayed) {
  bool looked = false;
  queue_actions(kTestTemplate, {ok(), inspect([&](HWND) { looked = true; })});
  CTestDlg dialog;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(looked);
  EXPECT_EQ(modal_runs(), std::vector<Modal_Run>({{kTestTemplate, IDOK, 1, false}}));
}

// The template has no OK button, so ok() sends the IDOK command, as the Enter key would.
TEST_F(ModalRun, OkWithoutAnOkButtonIsTheEnterKeysCommand) {
  queue_actions(kNoButtonsTemplate, {ok()});
  CDialog dialog(kNoButtonsTemplate);
  EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(ModalRun, NestedDialogsTakeTheirOwnQueuesOnePerRunInOrder) {
  queue_actions(kTestTemplate, {click(IDC_NESTED), click(IDC_NESTED), ok()});
  queue_actions(kNestedTemplate, {type(IDC_NESTED_TEXT, L"abc"), ok()});
  queue_actions(kNestedTemplate, {cancel()});
  CTestDlg dialog;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.nestedResults[0], IDOK);
  EXPECT_EQ(dialog.nestedResults[1], IDCANCEL);
  EXPECT_EQ(dialog.nestedText, L"");  // the second run was cancelled before any exchange
  EXPECT_EQ(dialog.events, Events({L"init", L"draw 0", L"nested 1 parent disabled", L"nested 2 parent disabled"}));
  // A nested run is recorded when it ends, before the outer run ends; each nested DoModal takes
  // the next kNestedTemplate queue, playing 2 actions and then 1, and the outer run plays its 3.
  EXPECT_EQ(modal_runs(), std::vector<Modal_Run>({{kNestedTemplate, IDOK, 2, false},
                                                  {kNestedTemplate, IDCANCEL, 1, false},
                                                  {kTestTemplate, IDOK, 3, false}}));
}

TEST_F(ModalRun, TheParentIsEnabledAgainAfterANestedRun) {
  bool enabledAfter = false;
  queue_actions(kTestTemplate, {click(IDC_NESTED), inspect([&](HWND dialog) { enabledAfter = IsWindowEnabled(dialog) != FALSE; }), ok()});
  queue_actions(kNestedTemplate, {type(IDC_NESTED_TEXT, L"xy"), ok()});
  CTestDlg dialog;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(enabledAfter);
  EXPECT_EQ(dialog.nestedText, L"xy");
}

TEST_F(ModalRun, AMissingTemplateAnswersMinusOneAndIsRecorded) {
  queue_actions(399, {ok()});
  CDialog dialog(399);
  EXPECT_EQ(dialog.DoModal(), -1);
  // The template can't be loaded, so no action is played and the run answers -1 without running
  // dry.
  EXPECT_EQ(modal_runs(), std::vector<Modal_Run>({{399, -1, 0, false}}));
}

TEST_F(ModalRun, TheDialogComesFromTheCurrentResourceModule) {
  AfxGetStaticModuleState()->m_hCurrentResourceHandle = kNoModule;
  CTestDlg dialog;
  EXPECT_EQ(dialog.DoModal(), -1);
  // Loading fails before any window exists, so OnInitDialog never runs and no event is recorded.
  EXPECT_EQ(dialog.events, Events());
}

TEST_F(ModalRun, ResetForgetsQueuesAndRuns) {
  queue_actions(kTestTemplate, {ok()});
  CTestDlg first;
  first.DoModal();
  queue_actions(kTestTemplate, {ok()});
  test_state::reset();
  EXPECT_TRUE(modal_runs().empty());
  CTestDlg second;
  EXPECT_EQ(second.DoModal(), IDCANCEL);
  // The reset dropped the queued ok(), so the second dialog runs dry.
  EXPECT_TRUE(modal_runs()[0].ranDry);
}

TEST_F(ModalRun, AModelessDialogLivesUntilDestroyed) {
  CTestDlg dialog;
  ASSERT_TRUE(dialog.Create(kTestTemplate));
  ASSERT_NE(dialog.m_hWnd, nullptr);
  EXPECT_EQ(CWnd::FromHandle(dialog.m_hWnd), &dialog);
  // Create runs OnInitDialog but nothing is painted yet, so no "draw" event follows "init".
  EXPECT_EQ(dialog.events, Events({L"init"}));
  SendMessageW(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  // IDOK does not destroy a modeless dialog, and no modal run is recorded for it.
  EXPECT_TRUE(IsWindow(dialog.m_hWnd));
  EXPECT_TRUE(modal_runs().empty());
  const HWND window = dialog.m_hWnd;
  EXPECT_TRUE(dialog.DestroyWindow());
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(dialog.m_hWnd, nullptr);
}

}  // namespace

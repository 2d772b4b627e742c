// An action that no user could make, and data exchange with a control the dialog lacks, stop the
// test with a message naming it.
#include "mfc_test.h"
#include "test_dialog.h"

namespace {

using namespace mfc_stub;

class ActionDeathTest : public MfcTest {};

// A dialog whose data exchange names a control its template lacks.
class CMissingControlDlg : public CDialog {
 public:
  CMissingControlDlg() : CDialog(kNestedTemplate) {}

 protected:
  void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, 4242, combo); }
  CComboBox combo;
};

TEST_F(ActionDeathTest, ActionsNoUserCouldMakeAbort) {
  struct Case {
    const char* name;
    User_Action action;
    const char* message;
  };
  const Case cases[] = {
      {"missing control", click(4242), "dialog 300: action click on control 4242 that the dialog lacks"},
      {"disabled button", click(IDC_UNAVAILABLE), "action click on control 1012 that is disabled or hidden"},
      {"typing into a button", type(IDC_OPTION, L"x"), "action type on control 1001 of another kind"},
      {"an item the list lacks", select(IDC_LIST, 3), "action select on control 1005 that has no item 3"},
      {"a missing slider", drag_slider(4243, 1), "action drag_slider on control 4243 that the dialog lacks"},
  };
  for (const Case& c : cases) {
    EXPECT_DEATH(
        {
          queue_actions(kTestTemplate, {c.action});
          CTestDlg dialog;
          dialog.DoModal();
        },
        c.message)
        << c.name;
  }
}

TEST_F(ActionDeathTest, DataExchangeWithAMissingControlAborts) {
  EXPECT_DEATH(
      {
        CMissingControlDlg dialog;
        dialog.DoModal();
      },
      "data exchange with control 4242 that the dialog lacks");
}

}  // namespace

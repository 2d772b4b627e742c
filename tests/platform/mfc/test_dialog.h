// Dialogs of the class-library tests on the templates of dialog_test.rc; each records what its
// handlers saw, as text, in the order they ran.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include <string>
#include <vector>

// Controls of template 300.
enum Test_Control : int {
  IDC_OPTION = 1001,
  IDC_FIRST = 1002,
  IDC_SECOND = 1003,
  IDC_THIRD = 1004,
  IDC_LIST = 1005,        // drop-down list: "Alpha", "Beta", "Gamma"
  IDC_COLORS = 1006,      // owner-drawn drop-down list: "Red" (data 0xFF), "Green" (0xFF00)
  IDC_TEXT = 1007,        // at most 3 characters
  IDC_NUMBER = 1008,
  IDC_SLIDER = 1009,      // range 0 to 40 once initialised
  IDC_NESTED = 1010,      // runs template 301
  IDC_DROPDOWN = 1011,    // drop-down with an edit: "Paper", "Plain"
  IDC_UNAVAILABLE = 1012, // disabled
  IDC_NESTED_TEXT = 1101,
};
// A control as an object of class Control for the object's life (the window must have no object
// of its own), so that the tests reach it through its class rather than casting a plain window
// object to it.
template <class Control>
class Attached : public Control {
 public:
  explicit Attached(HWND window) { this->Attach(window); }
  ~Attached() override { this->Detach(); }
  Attached(const Attached&) = delete;
  Attached& operator=(const Attached&) = delete;
};

inline constexpr UINT kTestTemplate = 300;
inline constexpr UINT kNestedTemplate = 301;
inline constexpr UINT kNoButtonsTemplate = 302;

using Events = std::vector<std::wstring>;

// An owner-drawn combo that records the items it is asked to draw.
class CRecordingCombo : public CComboBox {
 public:
  void DrawItem(LPDRAWITEMSTRUCT draw) override;
  Events draws;  // "item <id> data <data> text <text>"
};

// Template 301: one edit exchanged with `text`; no help handler of its own.
class CNestedDlg : public CDialog {
 public:
  explicit CNestedDlg(CWnd* parent) : CDialog(kNestedTemplate, parent) {}
  CString text;
  bool parentEnabled = true;  // whether the owner was enabled while this dialog was open

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
};

// Template 300 with every kind of control, data exchange and handler.
class CTestDlg : public CDialog {
 public:
  explicit CTestDlg(CWnd* parent = nullptr) : CDialog(kTestTemplate, parent) {}

  // Exchanged members.
  int option = 0;
  CString listText;
  CString colorText;
  CString text;
  int number = 0;
  CString dropText;
  CRecordingCombo colors;
  CSliderCtrl slider;

  Events events;
  int cancels = 0;            // OnCancel calls
  INT_PTR nestedResults[2] = {0, 0};
  int nestedRuns = 0;
  CString nestedText;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnCancel() override;

  afx_msg void OnOption();
  afx_msg void OnRadio(UINT id);
  afx_msg void OnListChange();
  afx_msg void OnListCloseUp();
  afx_msg void OnTextUpdate();
  afx_msg void OnSliderDraw(NMHDR* header, LRESULT* result);
  afx_msg void OnSliderReleased(NMHDR* header, LRESULT* result);
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT draw);
  afx_msg void OnNested();

  DECLARE_MESSAGE_MAP()
};

// The check state of each button of the dialog from `first` to `last`, as "1003:1 ...".
std::wstring check_states(HWND dialog, int first, int last);

// The test dialogs' exchange and handlers.
#include "test_dialog.h"

#include <string>

// Each draw records the item index, its item data and its text, in order, for the tests to
// compare.
void CRecordingCombo::DrawItem(LPDRAWITEMSTRUCT draw) {
  CString itemText;
  GetLBText(static_cast<int>(draw->itemID), itemText);
  draws.push_back(L"item " + std::to_wstring(static_cast<int>(draw->itemID)) + L" data " +
                  std::to_wstring(draw->itemData) + L" text " + static_cast<LPCTSTR>(itemText));
}

void CNestedDlg::DoDataExchange(CDataExchange* dx) { DDX_Text(dx, IDC_NESTED_TEXT, text); }

BOOL CNestedDlg::OnInitDialog() {
  // This is read while the nested dialog initialises, which is when its parent is disabled by the
  // nested modal run; without a parent it is false.
  parentEnabled = m_pParentWnd && m_pParentWnd->IsWindowEnabled();
  return CDialog::OnInitDialog();
}

// Builds "id:check" pairs joined by spaces, e.g. "1002:0 1003:1 1004:0" for the range
// IDC_FIRST..IDC_THIRD.
std::wstring check_states(HWND dialog, int first, int last) {
  std::wstring states;
  for (int id = first; id <= last; ++id) {
    if (!states.empty()) states += L' ';
    states += std::to_wstring(id) + L':' + std::to_wstring(SendMessageW(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0));
  }
  return states;
}

BEGIN_MESSAGE_MAP(CTestDlg, CDialog)
  ON_BN_CLICKED(IDC_OPTION, &CTestDlg::OnOption)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_FIRST, IDC_THIRD, &CTestDlg::OnRadio)
  ON_CBN_SELCHANGE(IDC_LIST, &CTestDlg::OnListChange)
  ON_CBN_CLOSEUP(IDC_LIST, &CTestDlg::OnListCloseUp)
  ON_EN_UPDATE(IDC_TEXT, &CTestDlg::OnTextUpdate)
  ON_NOTIFY(NM_CUSTOMDRAW, IDC_SLIDER, &CTestDlg::OnSliderDraw)
  ON_NOTIFY(NM_RELEASEDCAPTURE, IDC_SLIDER, &CTestDlg::OnSliderReleased)
  ON_WM_HELPINFO()
  ON_WM_DRAWITEM()
  ON_BN_CLICKED(IDC_NESTED, &CTestDlg::OnNested)
END_MESSAGE_MAP()

void CTestDlg::DoDataExchange(CDataExchange* dx) {
  // DDV_MaxChars has to follow the DDX_Text for `text`, because it checks the value that exchange
  // just read.
  DDX_Check(dx, IDC_OPTION, option);
  DDX_CBString(dx, IDC_LIST, listText);
  // DDX_Control attaches the combo to `colors` before its string is exchanged.
  DDX_Control(dx, IDC_COLORS, colors);
  DDX_CBString(dx, IDC_COLORS, colorText);
  DDX_Text(dx, IDC_TEXT, text);
  DDV_MaxChars(dx, text, 3);
  DDX_Text(dx, IDC_NUMBER, number);
  DDX_Control(dx, IDC_SLIDER, slider);
  DDX_CBString(dx, IDC_DROPDOWN, dropText);
}

BOOL CTestDlg::OnInitDialog() {
  {
    // The Attached wrappers only last for this block; the combos are filled before the base
    // OnInitDialog exchanges data, so the combo strings can find their entries.
    Attached<CComboBox> list(::GetDlgItem(m_hWnd, IDC_LIST));
    for (const wchar_t* name : {L"Alpha", L"Beta", L"Gamma"}) list.AddString(name);
    Attached<CComboBox> colorBox(::GetDlgItem(m_hWnd, IDC_COLORS));
    colorBox.SetItemData(colorBox.AddString(L"Red"), 0xFF);
    colorBox.SetItemData(colorBox.AddString(L"Green"), 0xFF00);
    Attached<CComboBox> drop(::GetDlgItem(m_hWnd, IDC_DROPDOWN));
    for (const wchar_t* name : {L"Paper", L"Plain"}) drop.AddString(name);
  }
  events.push_back(L"init");
  const BOOL answer = CDialog::OnInitDialog();
  // The range is set after the base call, whose exchange attaches `slider`; its limit of 40 is
  // where drags stop.
  slider.SetRange(0, 40, TRUE);
  return answer;
}

void CTestDlg::OnCancel() {
  // Counts the calls to OnCancel for the tests of how a run ends.
  ++cancels;
  CDialog::OnCancel();
}

void CTestDlg::OnOption() { events.push_back(L"option " + check_states(m_hWnd, IDC_OPTION, IDC_OPTION)); }

void CTestDlg::OnRadio(UINT id) { events.push_back(L"radio " + std::to_wstring(id) + L" " + check_states(m_hWnd, IDC_FIRST, IDC_THIRD)); }

void CTestDlg::OnListChange() {
  Attached<CComboBox> list(::GetDlgItem(m_hWnd, IDC_LIST));
  events.push_back(L"selchange " + std::to_wstring(list.GetCurSel()));
}

void CTestDlg::OnListCloseUp() { events.push_back(L"closeup"); }

void CTestDlg::OnTextUpdate() {
  CString current;
  GetDlgItemText(IDC_TEXT, current);
  events.push_back(L"update " + std::wstring(current));
}

void CTestDlg::OnSliderDraw(NMHDR* header, LRESULT* result) {
  // CDRF_DODEFAULT lets the slider draw itself normally.
  events.push_back(L"draw " + std::to_wstring(slider.GetPos()));
  *result = CDRF_DODEFAULT;
}

void CTestDlg::OnSliderReleased(NMHDR* header, LRESULT* result) {
  events.push_back(L"released " + std::to_wstring(header->idFrom) + L" " + std::to_wstring(slider.GetPos()));
  *result = 0;
}

BOOL CTestDlg::OnHelpInfo(HELPINFO* info) {
  events.push_back(L"help " + std::to_wstring(info->iContextType));
  return TRUE;
}

void CTestDlg::OnDrawItem(int id, LPDRAWITEMSTRUCT draw) {
  events.push_back(L"drawitem " + std::to_wstring(id));
  // Calling the base class reflects the draw to the subclassed combo's DrawItem.
  CDialog::OnDrawItem(id, draw);
}

void CTestDlg::OnNested() {
  CNestedDlg nested(this);
  const INT_PTR result = nested.DoModal();
  // Only the first two results are kept, but every run is counted, and `nestedText` always takes
  // the latest run's text.
  if (nestedRuns < 2) nestedResults[nestedRuns] = result;
  ++nestedRuns;
  nestedText = nested.text;
  events.push_back(L"nested " + std::to_wstring(result) + (nested.parentEnabled ? L" parent enabled" : L" parent disabled"));
}

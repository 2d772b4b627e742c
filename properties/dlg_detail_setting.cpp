// The "Paper Config" dialog: sliders with their number boxes checked as typed, the three option
// lists, "Reset To Defaults", and the hand-over to DetailSettings on OK.
#include "properties/dlg_detail_setting.h"

#include <cwchar>

#include "properties/detail_settings.h"
#include "properties/list_combo.h"
#include "properties/option_tables.h"
#include "properties/paper_slot.h"

namespace {

// Only the ASCII digits '0' to '9' count, so any text that passes the checks below is one that
// wcstol reads in full.
bool is_digit(wchar_t character) { return character >= L'0' && character <= L'9'; }

}  // namespace

// Each row gives the value member, slider member, edit text member, slider id, edit id, low, high,
// tick frequency, redraw flag and whether a sign is allowed. Density and feed run from -50 to 50
// and from -70 to 70, take a sign, and have ticks only at both ends and the middle. Drying (0 to
// 50), suction (0 to 4) and thickness (1 to 16) take no sign. Suction has no edit and thickness no
// slider; the missing id is 0.
const CDlgDetailSetting::Adjustment CDlgDetailSetting::kAdjustments[5] = {
    {&CDlgDetailSetting::m_density, &CDlgDetailSetting::m_densitySlider, &CDlgDetailSetting::m_densityText,
     IDC_DETAIL_DENSITY_SLIDER, IDC_DETAIL_DENSITY, -50, 50, 50, true, true},
    {&CDlgDetailSetting::m_drying, &CDlgDetailSetting::m_dryingSlider, &CDlgDetailSetting::m_dryingText,
     IDC_DETAIL_DRYING_SLIDER, IDC_DETAIL_DRYING, 0, 50, 1, false, false},
    {&CDlgDetailSetting::m_feed, &CDlgDetailSetting::m_feedSlider, &CDlgDetailSetting::m_feedText,
     IDC_DETAIL_FEED_SLIDER, IDC_DETAIL_FEED, -70, 70, 70, false, true},
    {&CDlgDetailSetting::m_suction, &CDlgDetailSetting::m_suctionSlider, nullptr, IDC_DETAIL_SUCTION_SLIDER, 0, 0, 4,
     1, false, false},
    {&CDlgDetailSetting::m_thickness, nullptr, &CDlgDetailSetting::m_thicknessText, 0, IDC_DETAIL_THICKNESS, 1, 16, 0,
     false, false},
};

// Rows without a slider are skipped, so thickness's slider id of 0 never matches; null for an id
// no row has.
const CDlgDetailSetting::Adjustment* CDlgDetailSetting::AdjustmentOfSlider(UINT_PTR id) {
  for (const Adjustment& adjustment : kAdjustments) {
    if (adjustment.slider != nullptr && static_cast<UINT_PTR>(adjustment.sliderId) == id) return &adjustment;
  }
  return nullptr;
}

// Suction, which has no edit, is skipped; null for any other id, which callers treat as nothing to
// do.
const CDlgDetailSetting::Adjustment* CDlgDetailSetting::AdjustmentOfEdit(UINT id) {
  for (const Adjustment& adjustment : kAdjustments) {
    if (adjustment.text != nullptr && static_cast<UINT>(adjustment.editId) == id) return &adjustment;
  }
  return nullptr;
}

// The numbers start at 0; OnInitDialog replaces them from DetailSettings before anything is shown.
CDlgDetailSetting::CDlgDetailSetting(CWnd* parent)
    : CDialog(kDetailSettingTemplate, parent),
      m_feed(0),
      m_drying(0),
      m_thickness(0),
      m_cut(0),
      m_platen(0),
      m_eject(0),
      m_suction(0),
      m_density(0) {}

CDlgDetailSetting::~CDlgDetailSetting() = default;

INT_PTR CDlgDetailSetting::DoModal() { return CDialog::DoModal(); }

// When loading, DDV_MaxChars also limits how many characters the edit accepts; when saving, it
// fails the exchange for a longer text. The limits fit each range's widest value: "-70" and "-50"
// take 3, "50" and "16" take 2.
void CDlgDetailSetting::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_DETAIL_FEED, m_feedText);
  DDV_MaxChars(pDX, m_feedText, 3);
  DDX_Text(pDX, IDC_DETAIL_DRYING, m_dryingText);
  DDV_MaxChars(pDX, m_dryingText, 2);
  DDX_Text(pDX, IDC_DETAIL_THICKNESS, m_thicknessText);
  DDV_MaxChars(pDX, m_thicknessText, 2);
  DDX_CBString(pDX, IDC_DETAIL_CUT, m_cutText);
  DDX_CBString(pDX, IDC_DETAIL_PLATEN, m_platenText);
  DDX_CBString(pDX, IDC_DETAIL_EJECT, m_ejectText);
  DDX_Control(pDX, IDC_DETAIL_DENSITY_SLIDER, m_densitySlider);
  DDX_Control(pDX, IDC_DETAIL_DRYING_SLIDER, m_dryingSlider);
  DDX_Control(pDX, IDC_DETAIL_FEED_SLIDER, m_feedSlider);
  DDX_Control(pDX, IDC_DETAIL_SUCTION_SLIDER, m_suctionSlider);
  DDX_Text(pDX, IDC_DETAIL_DENSITY, m_densityText);
  DDV_MaxChars(pDX, m_densityText, 3);
}

// A slider sends custom draw whenever it is painted, so density, drying and feed follow the thumb
// during a drag; suction is mapped only to the release. Both kinds of combo edit only save the
// exchange.
BEGIN_MESSAGE_MAP(CDlgDetailSetting, CDialog)
  ON_BN_CLICKED(IDC_DETAIL_RESET, &CDlgDetailSetting::OnResetToDefaults)
  ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_DETAIL_CUT, IDC_DETAIL_CUT, &CDlgDetailSetting::OnSelChangeOption)
  ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_DETAIL_PLATEN, IDC_DETAIL_PLATEN, &CDlgDetailSetting::OnSelChangeOption)
  ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_DETAIL_EJECT, IDC_DETAIL_EJECT, &CDlgDetailSetting::OnSelChangeOption)
  ON_CBN_EDITCHANGE(IDC_DETAIL_CUT, &CDlgDetailSetting::OnComboEdit)
  ON_CBN_EDITUPDATE(IDC_DETAIL_CUT, &CDlgDetailSetting::OnComboEdit)
  ON_CBN_EDITCHANGE(IDC_DETAIL_PLATEN, &CDlgDetailSetting::OnComboEdit)
  ON_CBN_EDITUPDATE(IDC_DETAIL_PLATEN, &CDlgDetailSetting::OnComboEdit)
  ON_CBN_EDITCHANGE(IDC_DETAIL_EJECT, &CDlgDetailSetting::OnComboEdit)
  ON_CBN_EDITUPDATE(IDC_DETAIL_EJECT, &CDlgDetailSetting::OnComboEdit)
  ON_NOTIFY(NM_CUSTOMDRAW, IDC_DETAIL_DENSITY_SLIDER, &CDlgDetailSetting::OnSliderPosition)
  ON_NOTIFY(NM_CUSTOMDRAW, IDC_DETAIL_DRYING_SLIDER, &CDlgDetailSetting::OnSliderPosition)
  ON_NOTIFY(NM_CUSTOMDRAW, IDC_DETAIL_FEED_SLIDER, &CDlgDetailSetting::OnSliderPosition)
  ON_NOTIFY(NM_RELEASEDCAPTURE, IDC_DETAIL_DENSITY_SLIDER, &CDlgDetailSetting::OnSliderPosition)
  ON_NOTIFY(NM_RELEASEDCAPTURE, IDC_DETAIL_DRYING_SLIDER, &CDlgDetailSetting::OnSliderPosition)
  ON_NOTIFY(NM_RELEASEDCAPTURE, IDC_DETAIL_FEED_SLIDER, &CDlgDetailSetting::OnSliderPosition)
  ON_NOTIFY(NM_RELEASEDCAPTURE, IDC_DETAIL_SUCTION_SLIDER, &CDlgDetailSetting::OnSliderPosition)
  ON_NOTIFY(NM_OUTOFMEMORY, IDC_DETAIL_DENSITY_SLIDER, &CDlgDetailSetting::OnSliderOutOfMemory)
  ON_NOTIFY(NM_OUTOFMEMORY, IDC_DETAIL_DRYING_SLIDER, &CDlgDetailSetting::OnSliderOutOfMemory)
  ON_NOTIFY(NM_OUTOFMEMORY, IDC_DETAIL_FEED_SLIDER, &CDlgDetailSetting::OnSliderOutOfMemory)
  ON_NOTIFY(NM_OUTOFMEMORY, IDC_DETAIL_SUCTION_SLIDER, &CDlgDetailSetting::OnSliderOutOfMemory)
  ON_CONTROL_RANGE(EN_UPDATE, IDC_DETAIL_DENSITY, IDC_DETAIL_DENSITY, &CDlgDetailSetting::OnUpdateValueEdit)
  ON_CONTROL_RANGE(EN_UPDATE, IDC_DETAIL_DRYING, IDC_DETAIL_DRYING, &CDlgDetailSetting::OnUpdateValueEdit)
  ON_CONTROL_RANGE(EN_UPDATE, IDC_DETAIL_FEED, IDC_DETAIL_FEED, &CDlgDetailSetting::OnUpdateValueEdit)
  ON_CONTROL_RANGE(EN_UPDATE, IDC_DETAIL_THICKNESS, IDC_DETAIL_THICKNESS, &CDlgDetailSetting::OnUpdateValueEdit)
END_MESSAGE_MAP()

BOOL CDlgDetailSetting::OnInitDialog() {
  // The base class runs the loading exchange, which attaches the four slider members to their
  // controls; ShowValues needs them attached, so it must come after.
  CDialog::OnInitDialog();
  // Each number is taken by its Detail_Setting index; OnOK writes them back in this same order.
  m_cut = DetailSettings[static_cast<int>(Detail_Setting::CutAdjustMode)];
  m_feed = DetailSettings[static_cast<int>(Detail_Setting::FeedOffset)];
  m_density = DetailSettings[static_cast<int>(Detail_Setting::InkDensity)];
  m_drying = DetailSettings[static_cast<int>(Detail_Setting::PathDelayTime)];
  m_thickness = DetailSettings[static_cast<int>(Detail_Setting::PaperThick)];
  m_suction = DetailSettings[static_cast<int>(Detail_Setting::VacuumIndex)];
  m_platen = DetailSettings[static_cast<int>(Detail_Setting::PlatenGapMode)];
  m_eject = DetailSettings[static_cast<int>(Detail_Setting::EjectRollerMode)];
  ShowValues();
  // TRUE lets the system put the focus on the first control.
  return TRUE;
}

// The text member is set as well as the control, so it matches what is shown even before the next
// exchange.
void CDlgDetailSetting::WriteValueText(const Adjustment& adjustment, int32_t value) {
  CString& text = this->*adjustment.text;
  text.Format(L"%d", value);
  // The edit checks the text at once (OnUpdateValueEdit), which clamps a stored value out of range.
  SetDlgItemText(adjustment.editId, text);
}

// The rows come from the numbers, not from the combo texts, so a row picked by prefix during a
// loading exchange is undone.
void CDlgDetailSetting::SelectOptionRows() {
  SelectListRow(::GetDlgItem(m_hWnd, IDC_DETAIL_CUT), m_cut);
  SelectListRow(::GetDlgItem(m_hWnd, IDC_DETAIL_PLATEN), m_platen);
  SelectListRow(::GetDlgItem(m_hWnd, IDC_DETAIL_EJECT), m_eject);
}

void CDlgDetailSetting::ShowValues() {
  // Thickness has no slider and is written on its own after the cut combo.
  for (const Adjustment& adjustment : kAdjustments) {
    if (adjustment.slider == nullptr) continue;
    const int32_t value = this->*adjustment.value;
    CSliderCtrl& slider = this->*adjustment.slider;
    // The range is set before the position because a slider keeps its position inside its current
    // range; the other order would clamp the value to the old range.
    slider.SetRange(adjustment.low, adjustment.high, adjustment.redrawRange ? TRUE : FALSE);
    slider.SetTicFreq(adjustment.tickFrequency);
    // Page Up and Page Down move the thumb by one step.
    slider.SetPageSize(1);
    slider.SetPos(value);
    if (adjustment.text != nullptr) WriteValueText(adjustment, value);
  }
  // Filling empties the combo, so each selection must follow its own fill; a stored row outside a
  // list leaves that combo without a selection.
  FillListCombo(::GetDlgItem(m_hWnd, IDC_DETAIL_CUT), CutMethodOptions);
  SelectListRow(::GetDlgItem(m_hWnd, IDC_DETAIL_CUT), m_cut);
  // The thickness row is in the table, so AdjustmentOfEdit never yields null here.
  WriteValueText(*AdjustmentOfEdit(IDC_DETAIL_THICKNESS), m_thickness);
  FillListCombo(::GetDlgItem(m_hWnd, IDC_DETAIL_PLATEN), PlatenGapOptions);
  SelectListRow(::GetDlgItem(m_hWnd, IDC_DETAIL_PLATEN), m_platen);
  FillListCombo(::GetDlgItem(m_hWnd, IDC_DETAIL_EJECT), EjectRollerOptions);
  SelectListRow(::GetDlgItem(m_hWnd, IDC_DETAIL_EJECT), m_eject);
}

// The result is 0 for every notification, which asks for default painting on custom draw.
void CDlgDetailSetting::OnSliderPosition(NMHDR* notify, LRESULT* result) {
  *result = 0;
  // A slider that is not in the table changes nothing.
  const Adjustment* adjustment = AdjustmentOfSlider(notify->idFrom);
  if (adjustment == nullptr) return;
  const int32_t position = (this->*adjustment->slider).GetPos();
  // The number follows the thumb at once; where there is an edit its text is rewritten, and that
  // edit's check then runs in turn.
  this->*adjustment->value = position;
  if (adjustment->text != nullptr) WriteValueText(*adjustment, position);
}

// This only answers 0; the slider and its number stay as they were.
void CDlgDetailSetting::OnSliderOutOfMemory(NMHDR*, LRESULT* result) { *result = 0; }

// Runs on every change to edits 1033, 1035, 1036 and 1037, including the changes this class makes
// itself with SetDlgItemText.
void CDlgDetailSetting::OnUpdateValueEdit(UINT id) {
  const Adjustment* adjustment = AdjustmentOfEdit(id);
  if (adjustment == nullptr) return;
  // A stored value too long for its box fails the exchange with the class library's message; its
  // text has been taken all the same and is clamped below.
  UpdateData(TRUE);
  // This is a copy, because the steps below rewrite the member.
  const CString text = this->*adjustment->text;
  if (text.IsEmpty()) return;  // the value keeps its last number
  const wchar_t first = text[0];
  const bool sign = first == L'-' || first == L'+';
  if (adjustment->signedEntry && sign && text.GetLength() == 1) return;  // a sign alone while typing
  // A text that starts with anything but a digit, or with a sign where none is allowed (such as
  // "-5" typed into drying), is emptied together with its member. The loading exchange then
  // rewrites every control from the members.
  if (!is_digit(first) && !(adjustment->signedEntry && sign)) {
    (this->*adjustment->text).Empty();
    UpdateData(FALSE);
    // Loading the lists matches their texts as prefixes ("Wide" finds "Wider", an empty text the
    // first row), so the rows the numbers hold are selected again.
    SelectOptionRows();
    return;
  }
  // The text is cut at the first non-digit after the first character, so "4x2" becomes "4".
  for (int at = 1; at < text.GetLength(); ++at) {
    if (!is_digit(text[at])) {
      // The shortened text is checked in turn when it is written.
      SetDlgItemText(static_cast<int>(id), text.Left(at));
      return;
    }
  }
  int32_t number;
  // By this point the text is an optional sign followed only by digits, so wcstol reads all of it.
  const long read = std::wcstol(text, nullptr, 10);
  // "75" typed into drying (0 to 50) stores 50 and rewrites the edit as "50"; "-80" typed into
  // density stores -50.
  if (read < adjustment->low) {
    number = adjustment->low;
    WriteValueText(*adjustment, number);
  } else if (read > adjustment->high) {
    number = adjustment->high;
    WriteValueText(*adjustment, number);
  } else {
    number = static_cast<int32_t>(read);
  }
  // The number is stored only from a text that passed every check.
  this->*adjustment->value = number;
  // Thickness, which has no slider, ends here.
  if (adjustment->slider == nullptr) return;
  (this->*adjustment->slider).SetPos(number);
  // The caret goes to the end of the text (3 for "-50"), so typing continues after a rewrite, and
  // EM_SCROLLCARET brings it into view.
  const int end = GetDlgItem(static_cast<int>(id))->GetWindowTextLength();
  SendDlgItemMessage(static_cast<int>(id), EM_SETSEL, static_cast<WPARAM>(end), end);
  SendDlgItemMessage(static_cast<int>(id), EM_SCROLLCARET);
}

// CB_ERR, returned when no row is selected, is stored as it is; any other id changes nothing.
void CDlgDetailSetting::OnSelChangeOption(UINT id) {
  const int32_t row = SelectedListRow(::GetDlgItem(m_hWnd, static_cast<int>(id)));
  if (id == IDC_DETAIL_CUT) m_cut = row;
  if (id == IDC_DETAIL_PLATEN) m_platen = row;
  if (id == IDC_DETAIL_EJECT) m_eject = row;
}

// Saves every control into its member, combo texts included; m_cut, m_platen and m_eject change
// only when a row is selected.
void CDlgDetailSetting::OnComboEdit() { UpdateData(TRUE); }

void CDlgDetailSetting::OnResetToDefaults() {
  // A slot outside the table has no row of defaults: the dialog keeps what it shows.
  const Paper_Values* row = DetailDefaultsRow(PaperSlot);
  if (row == nullptr) return;
  // For example, slot 2 holds row(1, 1): cut 1 ("Thin Paper") and thickness 1, with every other
  // number 0, so platen and eject show "Auto".
  m_density = (*row)[static_cast<int>(Paper_Value::InkDensity)];
  m_drying = (*row)[static_cast<int>(Paper_Value::DelayTime)];
  m_feed = (*row)[static_cast<int>(Paper_Value::FeedOffset)];
  m_suction = (*row)[static_cast<int>(Paper_Value::Vacuum)];
  m_cut = (*row)[static_cast<int>(Paper_Value::AdjustMode)];
  m_thickness = (*row)[static_cast<int>(Paper_Value::PaperThick)];
  m_platen = (*row)[static_cast<int>(Paper_Value::Gap)];
  m_eject = (*row)[static_cast<int>(Paper_Value::Roller)];
  // ShowValues puts the numbers back into the sliders, edits and combos, and each written edit is
  // checked again.
  ShowValues();
}

void CDlgDetailSetting::OnOK() {
  if (!UpdateData(TRUE)) return;  // the class library has shown why
  // The braces follow the order in which OnInitDialog reads the Detail_Setting indexes: cut, feed,
  // density, drying, thickness, suction, platen, eject.
  DetailSettings = {m_cut, m_feed, m_density, m_drying, m_thickness, m_suction, m_platen, m_eject};
  EndDialog(IDOK);
}

// No exchange runs, so anything typed is dropped and DetailSettings keeps its values.
void CDlgDetailSetting::OnCancel() { EndDialog(IDCANCEL); }

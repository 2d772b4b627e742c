// The custom-properties dialog: construction, data exchange, message map and the handlers of the
// colour-conversion controls, quality, gamma, paper, ink set, bidirectional printing, help and
// Cancel.
#include "properties/dlg_custom_settings.h"

#include <morvaloc.h>

#include "common/help_file.h"
#include "properties/color_index_palette.h"
#include "properties/detail_settings.h"
#include "properties/export_allowed.h"
#include "properties/list_combo.h"
#include "properties/paper_entries.h"

namespace {

// The "Apply" box of each substitution row.
constexpr int kApplyRowControls[3] = {IDC_APPLY_ROW1, IDC_APPLY_ROW2, IDC_APPLY_ROW3};

// The page of the help file that the Help button opens.
constexpr wchar_t kHelpPage[] = L"html/menu02";

// Paper_Value position of each DetailSettings value.
constexpr Paper_Value kDetailValuePositions[kDetailSettingCount] = {
    Paper_Value::AdjustMode, Paper_Value::FeedOffset, Paper_Value::InkDensity, Paper_Value::DelayTime,
    Paper_Value::PaperThick, Paper_Value::Vacuum,     Paper_Value::Gap,        Paper_Value::Roller};

}  // namespace

CDlgCustomSettings::CDlgCustomSettings(KT_Smart_Pointer<KT_Plotter_Definition> definition, CWnd* parent)
    : CDialog(kCustomSettingsTemplate, parent),
      m_color_module(nullptr),
      m_change_color(0),
      m_draw_to_black(0),
      m_apply_row{0, 0, 0},
      m_quality_enabled(1),
      m_quality_index(0),
      m_gamma_index(0),
      m_paper_index{0, 0},
      m_bidirectional(0),
      m_ink_set(0),
      m_device_id(0),
      m_resolution_x(0.0f),
      m_resolution_y(0.0f),
      m_pick_color(-1),
      m_picked_colors{-1, -1, -1, -1, -1, -1} {
  // Every slot's text starts as the "White" string while slot.color starts at 0, which is stored
  // white, so text and colour agree before any value is read.
  const CString white = ColorName(kWhiteNameId);
  for (Color_Slot& slot : m_slots) slot.text = white;
  m_definition = definition;
}

// The members go in reverse order of declaration: the item pointers last to first, the definition,
// then the strings and the combos.
CDlgCustomSettings::~CDlgCustomSettings() = default;

// The window-class, style and rectangle arguments are dropped because the dialog's window comes
// entirely from template 101.
BOOL CDlgCustomSettings::Create(LPCTSTR, LPCTSTR, DWORD, const RECT&, CWnd* parent, UINT, CCreateContext*) {
  return CDialog::Create(kCustomSettingsTemplate, parent);
}

BOOL CDlgCustomSettings::PreCreateWindow(CREATESTRUCT& cs) { return CWnd::PreCreateWindow(cs); }

INT_PTR CDlgCustomSettings::DoModal() { return CDialog::DoModal(); }

// Runs both when loading and when saving (every UpdateData). Each colour combo is bound before its
// text is exchanged, and the closing swatch loop runs in both directions.
void CDlgCustomSettings::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_APPLY_COLOR_CONVERSION, m_change_color);
  DDX_Check(pDX, IDC_CONVERT_ALL_TO_BLACK, m_draw_to_black);
  // Row n's box goes to m_apply_row[n], through kApplyRowControls.
  for (int row = 0; row < 3; ++row) DDX_Check(pDX, kApplyRowControls[row], m_apply_row[row]);
  for (int slot = 0; slot < kColorSlotCount; ++slot) {
    DDX_Control(pDX, ColorSlotControls[slot], m_slots[slot].combo);
    DDX_CBString(pDX, ColorSlotControls[slot], m_slots[slot].text);
  }
  DDX_CBString(pDX, IDC_QUALITY, m_quality_text);
  DDX_CBString(pDX, IDC_GAMMA, m_gamma_text);
  DDX_CBString(pDX, IDC_PAPER_TYPE, m_paper_text);
  // A colour picked earlier is found again in the palette and shown as the "Other Colors" swatch.
  for (Color_Slot& slot : m_slots) {
    // Named values are skipped first, so a palette index of 0 here means the colour is in no
    // entry. For example, 0xFFFFFF is stored black, a named item, and sets no swatch. A colour
    // held at palette index 120 but named by no item becomes the "Other Colors" swatch.
    const uint32_t color = static_cast<uint32_t>(slot.color);
    if (NamedColorItem(color) == -1 && ColorToPaletteIndex(color) != 0) slot.combo.SetOtherColor(slot.color);
  }
}

BEGIN_MESSAGE_MAP(CDlgCustomSettings, CDialog)
  ON_BN_CLICKED(IDC_CUSTOM_HELP, &CDlgCustomSettings::OnHelpButton)
  ON_WM_HELPINFO()
  ON_BN_CLICKED(IDC_APPLY_COLOR_CONVERSION, &CDlgCustomSettings::OnApplyColorConversion)
  ON_BN_CLICKED(IDC_CONVERT_ALL_TO_BLACK, &CDlgCustomSettings::OnConvertAllToBlack)
  ON_BN_CLICKED(IDC_APPLY_ROW1, &CDlgCustomSettings::OnApplyRow1)
  ON_BN_CLICKED(IDC_APPLY_ROW2, &CDlgCustomSettings::OnApplyRow2)
  ON_BN_CLICKED(IDC_APPLY_ROW3, &CDlgCustomSettings::OnApplyRow3)
  ON_CBN_CLOSEUP(IDC_COMPARE_COLOR1, &CDlgCustomSettings::OnCloseUpColor1)
  ON_CBN_CLOSEUP(IDC_COMPARE_COLOR2, &CDlgCustomSettings::OnCloseUpColor2)
  ON_CBN_CLOSEUP(IDC_COMPARE_COLOR3, &CDlgCustomSettings::OnCloseUpColor3)
  ON_CBN_CLOSEUP(IDC_SWAP_COLOR1, &CDlgCustomSettings::OnCloseUpColor4)
  ON_CBN_CLOSEUP(IDC_SWAP_COLOR2, &CDlgCustomSettings::OnCloseUpColor5)
  ON_CBN_CLOSEUP(IDC_SWAP_COLOR3, &CDlgCustomSettings::OnCloseUpColor6)
  ON_CBN_EDITCHANGE(IDC_QUALITY, &CDlgCustomSettings::OnEditQuality)
  ON_CBN_EDITUPDATE(IDC_QUALITY, &CDlgCustomSettings::OnEditQuality)
  ON_CBN_SELCHANGE(IDC_QUALITY, &CDlgCustomSettings::OnSelChangeQuality)
  ON_CBN_EDITCHANGE(IDC_GAMMA, &CDlgCustomSettings::OnEditGamma)
  ON_CBN_EDITUPDATE(IDC_GAMMA, &CDlgCustomSettings::OnEditGamma)
  ON_CBN_SELCHANGE(IDC_GAMMA, &CDlgCustomSettings::OnSelChangeGamma)
  ON_CBN_EDITCHANGE(IDC_PAPER_TYPE, &CDlgCustomSettings::OnEditPaper)
  ON_CBN_EDITUPDATE(IDC_PAPER_TYPE, &CDlgCustomSettings::OnEditPaper)
  ON_CBN_SELCHANGE(IDC_PAPER_TYPE, &CDlgCustomSettings::OnSelChangePaper)
  ON_BN_CLICKED(IDC_PAPER_CONFIG, &CDlgCustomSettings::OnPaperConfig)
  ON_BN_CLICKED(IDC_EXPORT, &CDlgCustomSettings::OnExport)
  ON_BN_CLICKED(IDC_IMPORT, &CDlgCustomSettings::OnImport)
  ON_BN_CLICKED(IDC_BIDIRECTIONAL, &CDlgCustomSettings::OnBidirectional)
  ON_BN_CLICKED(IDC_HIGH_SPEED_INK_SET, &CDlgCustomSettings::OnHighSpeedInkSet)
  ON_BN_CLICKED(IDC_PHOTO_QUALITY_INK_SET, &CDlgCustomSettings::OnPhotoQualityInkSet)
END_MESSAGE_MAP()

void CDlgCustomSettings::OnCancel() {
  // Cancelling withdraws permission to export, as each gamma, paper, ink-set or bidirectional
  // change does; only OK grants it.
  ExportAllowed = 0;
  CDialog::OnCancel();
}

void CDlgCustomSettings::OnHelpButton() { _DoHtmlHelp(kHelpFileName, kHelpPage, 0); }

// F1 is answered here so that it opens no help of its own.
BOOL CDlgCustomSettings::OnHelpInfo(HELPINFO*) { return TRUE; }

// The rules hold after every change of the five states, so one place applies them all; a row's
// combos follow its "Apply" box whether or not their colour items exist.
void CDlgCustomSettings::EnableColorConversionControls() {
  // For example, with conversion on and all-to-black on, the row boxes and every combo are
  // disabled even where a row's box is checked. The combo pair of row n is Compare n at slot n and
  // Swap n at slot kCompareSlotCount + n.
  const bool conversion = m_change_color != 0;
  const bool rows = conversion && m_draw_to_black == 0;
  EnableControl(IDC_CONVERT_ALL_TO_BLACK, conversion);
  for (int row = 0; row < 3; ++row) {
    EnableControl(kApplyRowControls[row], rows);
    const bool colors = rows && m_apply_row[row] != 0;
    EnableControl(ColorSlotControls[row], colors);
    EnableControl(ColorSlotControls[kCompareSlotCount + row], colors);
  }
}

void CDlgCustomSettings::EnableControl(int control, bool enable) { ::EnableWindow(::GetDlgItem(m_hWnd, control), enable); }

void CDlgCustomSettings::ToggleCheck(int control, int& state) {
  // The member is flipped, not read back from the box, and the box is then set from it, so the
  // mark always shows the member; any nonzero state counts as checked and becomes 0.
  state = state != 0 ? 0 : 1;
  CheckDlgButton(control, state != 0 ? BST_CHECKED : BST_UNCHECKED);
  EnableColorConversionControls();
}

void CDlgCustomSettings::OnApplyColorConversion() { ToggleCheck(IDC_APPLY_COLOR_CONVERSION, m_change_color); }

void CDlgCustomSettings::OnConvertAllToBlack() { ToggleCheck(IDC_CONVERT_ALL_TO_BLACK, m_draw_to_black); }

void CDlgCustomSettings::OnApplyRow1() { ToggleCheck(IDC_APPLY_ROW1, m_apply_row[0]); }

void CDlgCustomSettings::OnApplyRow2() { ToggleCheck(IDC_APPLY_ROW2, m_apply_row[1]); }

void CDlgCustomSettings::OnApplyRow3() { ToggleCheck(IDC_APPLY_ROW3, m_apply_row[2]); }

// A saving data exchange pulls every bound control into its member, the colour slot texts
// included, and reruns the swatch loop.
void CDlgCustomSettings::OnEditQuality() { UpdateData(TRUE); }

// Unlike the gamma, paper, bidirectional and ink-set handlers, a quality change leaves
// ExportAllowed as it is.
void CDlgCustomSettings::OnSelChangeQuality() { m_quality_index = SelectedListRow(::GetDlgItem(m_hWnd, IDC_QUALITY)); }

void CDlgCustomSettings::OnEditGamma() {
  UpdateData(TRUE);
  ExportAllowed = 0;
}

void CDlgCustomSettings::OnSelChangeGamma() {
  m_gamma_index = SelectedListRow(::GetDlgItem(m_hWnd, IDC_GAMMA));
  ExportAllowed = 0;
}

void CDlgCustomSettings::OnEditPaper() {
  UpdateData(TRUE);
  ExportAllowed = 0;
}

void CDlgCustomSettings::OnSelChangePaper() {
  const int32_t selected = SelectedListRow(::GetDlgItem(m_hWnd, IDC_PAPER_TYPE));
  // The old paper's values must be stored under its own index before the index moves, or they
  // would land on the new paper. For example, going from row 2 to row 5 stores row 2, sets 5, then
  // loads row 5.
  if (selected != CurrentPaperIndex()) {
    StoreCurrentPaper();
    CurrentPaperIndex() = selected;
  }
  // Choosing the same paper again also reloads it, dropping changes made since its last store.
  LoadCurrentPaper();
  ExportAllowed = 0;
}

void CDlgCustomSettings::OnBidirectional() {
  // The box's own state is taken first. The saving exchange that follows then pulls in the other
  // controls, which do not include this box.
  m_bidirectional = IsDlgButtonChecked(IDC_BIDIRECTIONAL) == BST_CHECKED ? 1 : 0;
  UpdateData(TRUE);
  ExportAllowed = 0;
}

void CDlgCustomSettings::OnHighSpeedInkSet() { ChangeInkSet(0); }

void CDlgCustomSettings::OnPhotoQualityInkSet() { ChangeInkSet(1); }

void CDlgCustomSettings::ChangeInkSet(int inkSet) {
  // The current paper is stored under the old ink set before switching, then the new set's paper
  // is loaded; clicking the ink set already chosen skips both steps.
  if (m_ink_set != inkSet) {
    StoreCurrentPaper();
    m_ink_set = inkSet;
    LoadCurrentPaper();
  }
  m_ink_set = inkSet;
  UpdateData(TRUE);
  // The two ink sets have different paper lists, so the combo is refilled and the index of the now
  // current set is selected.
  FillPaperCombo();
  ExportAllowed = 0;
}

void CDlgCustomSettings::FillPaperCombo() {
  const HWND combo = ::GetDlgItem(m_hWnd, IDC_PAPER_TYPE);
  // Ink set 0 lists PaperKindNames4c, and any nonzero set lists PaperKindNames7c.
  FillListCombo(combo, m_ink_set != 0 ? PaperKindNames7c : PaperKindNames4c);
  SelectListRow(combo, CurrentPaperIndex());
}

Paper_Values CDlgCustomSettings::CurrentPaperValues() const {
  Paper_Values values{};
  values[static_cast<int>(Paper_Value::Gamma)] = m_gamma_index;
  values[static_cast<int>(Paper_Value::BothWay)] = m_bidirectional;
  // The eight detail values go to entry positions through kDetailValuePositions, because the
  // entry's order differs from Detail_Setting's.
  for (int detail = 0; detail < kDetailSettingCount; ++detail) {
    values[static_cast<int>(kDetailValuePositions[detail])] = DetailSettings[detail];
  }
  return values;
}

void CDlgCustomSettings::TakePaperValues(const Paper_Values& values) {
  m_gamma_index = values[static_cast<int>(Paper_Value::Gamma)];
  m_bidirectional = values[static_cast<int>(Paper_Value::BothWay)];
  for (int detail = 0; detail < kDetailSettingCount; ++detail) {
    DetailSettings[detail] = values[static_cast<int>(kDetailValuePositions[detail])];
  }
}

void CDlgCustomSettings::StoreCurrentPaper() {
  StorePaperValues(CurrentPaperIndex(), m_resolution_x, m_ink_set, CurrentPaperValues());
}

void CDlgCustomSettings::LoadCurrentPaper() {
  // LoadPaperValues starts from the current values, so for a paper without an entry
  // TakePaperValues writes the same values back and nothing changes.
  Paper_Values values = CurrentPaperValues();
  LoadPaperValues(CurrentPaperIndex(), m_resolution_x, m_ink_set, &values);
  TakePaperValues(values);
  ShowPaperValues();
}

void CDlgCustomSettings::ShowPaperValues() {
  SelectListRow(::GetDlgItem(m_hWnd, IDC_GAMMA), m_gamma_index);
  // A stored value other than 0 or 1 leaves the box's mark as it was.
  if (m_bidirectional == 0 || m_bidirectional == 1) {
    CheckDlgButton(IDC_BIDIRECTIONAL, m_bidirectional == 1 ? BST_CHECKED : BST_UNCHECKED);
  }
}

// Returns a reference, so callers can replace the member itself; EjectRollerMode and any value
// outside the enum fall through to the eject-roller item.
KT_Smart_Pointer<KT_Custom_Config_Item>& CDlgCustomSettings::PerResolutionItem(Per_Resolution_Setting setting) {
  switch (setting) {
    case Per_Resolution_Setting::GammaMode:
      return m_gamma_item;
    case Per_Resolution_Setting::BothSideProcess:
      return m_both_side_item;
    case Per_Resolution_Setting::CutAdjustMode:
      return m_cut_adjust_item;
    case Per_Resolution_Setting::FeedOffset:
      return m_feed_offset_item;
    case Per_Resolution_Setting::InkDensity:
      return m_ink_density_item;
    case Per_Resolution_Setting::PathDelayTime:
      return m_path_delay_item;
    case Per_Resolution_Setting::PaperThick:
      return m_paper_thick_item;
    case Per_Resolution_Setting::VacuumIndex:
      return m_vacuum_item;
    case Per_Resolution_Setting::PlatenGapMode:
      return m_platen_gap_item;
    case Per_Resolution_Setting::EjectRollerMode:
      break;
  }
  return m_eject_roller_item;
}

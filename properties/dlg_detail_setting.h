// CDlgDetailSetting: the modal "Paper Config" dialog (template 133), which edits the eight
// mechanical adjustments of the current paper held in DetailSettings.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include <cstdint>

// Control ids of template 133.
enum Detail_Setting_Control : int {
  IDC_DETAIL_RESET = 1031,           // "Reset To Defaults"
  IDC_DETAIL_CUT = 1032,             // combo: cut method
  IDC_DETAIL_THICKNESS = 1033,       // edit: paper thickness
  IDC_DETAIL_DENSITY_SLIDER = 1034,  // colour density
  IDC_DETAIL_FEED = 1035,            // edit: paper feed adjustment
  IDC_DETAIL_DENSITY = 1036,         // edit: colour density
  IDC_DETAIL_DRYING = 1037,          // edit: drying time per head pass
  IDC_DETAIL_DRYING_SLIDER = 1038,
  IDC_DETAIL_FEED_SLIDER = 1039,
  IDC_DETAIL_SUCTION_SLIDER = 1040,  // paper suction (no edit)
  IDC_DETAIL_PLATEN = 1041,          // combo: platen gap
  IDC_DETAIL_EJECT = 1042,           // combo: eject roller type
};

// The template's id.
inline constexpr UINT kDetailSettingTemplate = 133;

class CDlgDetailSetting : public CDialog {
 public:
  // Builds the dialog object on template 133 under `parent` (may be null).
  explicit CDlgDetailSetting(CWnd* parent = nullptr);
  ~CDlgDetailSetting() override;

  // IDOK when closed by OnOK, IDCANCEL by OnCancel; the class library's -1 when it cannot be made.
  INT_PTR DoModal() override;

 protected:
  // Edits 1035, 1037, 1033 with their texts and typing limits, the three combos' texts, the four
  // sliders, then edit 1036; the numbers take no part.
  void DoDataExchange(CDataExchange* pDX) override;
  // Takes DetailSettings into the numbers and shows them.
  BOOL OnInitDialog() override;
  // Hands the numbers over to DetailSettings and ends with IDOK.
  void OnOK() override;
  // Ends with IDCANCEL; DetailSettings keeps its values.
  void OnCancel() override;

  // Message-map handlers.
  afx_msg void OnResetToDefaults();                               // 1031: row PaperSlot of DetailDefaults
  afx_msg void OnSelChangeOption(UINT id);                        // 1032, 1041, 1042 chosen
  afx_msg void OnComboEdit();                                     // 1032, 1041, 1042 edited: saving exchange
  afx_msg void OnSliderPosition(NMHDR* notify, LRESULT* result);  // drawn, or released after a drag
  afx_msg void OnSliderOutOfMemory(NMHDR* notify, LRESULT* result);
  afx_msg void OnUpdateValueEdit(UINT id);                        // 1036, 1035, 1037, 1033: checks as typed

  DECLARE_MESSAGE_MAP()

 private:
  // One number of the dialog: its slider and edit (0 where it has none), its range, which is both
  // the slider's range and the clamp of what is typed, and the slider's tick frequency.
  struct Adjustment {
    int32_t CDlgDetailSetting::*value;
    CSliderCtrl CDlgDetailSetting::*slider;  // null without a slider
    CString CDlgDetailSetting::*text;        // null without an edit
    int sliderId;
    int editId;
    int32_t low;
    int32_t high;
    int tickFrequency;
    bool redrawRange;      // the range is set with redraw
    bool signedEntry;      // a sign may come first in the edit
  };
  // Density, drying, feed, suction (the order the dialog sets them up in), then thickness.
  static const Adjustment kAdjustments[5];
  static const Adjustment* AdjustmentOfSlider(UINT_PTR id);
  static const Adjustment* AdjustmentOfEdit(UINT id);

  // Opening steps 3 to 6, also run by "Reset To Defaults": sliders and edit texts, then the cut
  // combo, the thickness text, the platen and eject combos.
  void ShowValues();
  // Formats `value` as "%d" into the edit's text member and writes it into the edit.
  void WriteValueText(const Adjustment& adjustment, int32_t value);
  // Selects the rows cut, platen and eject in their combos.
  void SelectOptionRows();

  // Members, in declaration order; texts empty and numbers 0 at construction.
  CString m_feedText;       // edit 1035, at most 3 characters
  int32_t m_feed;           // paper feed adjustment
  CString m_dryingText;     // edit 1037, at most 2 characters
  int32_t m_drying;         // drying time per head pass
  CString m_thicknessText;  // edit 1033, at most 2 characters
  int32_t m_thickness;      // paper thickness
  CString m_cutText;        // combo 1032, data exchange only
  int32_t m_cut;            // row of CutMethodOptions
  CString m_platenText;     // combo 1041, data exchange only
  int32_t m_platen;         // row of PlatenGapOptions
  CString m_ejectText;      // combo 1042, data exchange only
  int32_t m_eject;          // row of EjectRollerOptions
  int32_t m_suction;        // paper suction
  CSliderCtrl m_densitySlider;  // 1034
  CSliderCtrl m_dryingSlider;   // 1038
  CSliderCtrl m_feedSlider;     // 1039
  CSliderCtrl m_suctionSlider;  // 1040
  CString m_densityText;    // edit 1036, at most 3 characters
  int32_t m_density;        // colour density
};

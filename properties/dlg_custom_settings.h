// CDlgCustomSettings: the modal custom-properties dialog (template 101) through which the user
// edits the printing choices kept as custom data in the plotter configuration and the per-paper
// values of the advanced definitions file.
#pragma once

#include <afxwin.h>
#include <morvaconf/kt_custom_config.h>
#include <morvaconf/kt_plotter_definition.h>
#include <morvaconf/kt_smart_pointer.h>

#include <cstdint>

#include "properties/color_combo_box.h"
#include "properties/custom_data_keys.h"
#include "properties/paper_values.h"

// Control ids of template 101.
enum Custom_Settings_Control : int {
  IDC_APPLY_COLOR_CONVERSION = 1001,
  IDC_PAPER_TYPE = 1002,
  IDC_CUSTOM_HELP = 1003,
  IDC_COMPARE_COLOR1 = 1004,
  IDC_CONVERT_ALL_TO_BLACK = 1005,
  IDC_COMPARE_COLOR2 = 1006,
  IDC_COMPARE_COLOR3 = 1007,
  IDC_SWAP_COLOR1 = 1008,
  IDC_SWAP_COLOR2 = 1009,
  IDC_SWAP_COLOR3 = 1010,
  IDC_QUALITY = 1011,
  IDC_GAMMA = 1012,
  IDC_APPLY_ROW1 = 1021,
  IDC_APPLY_ROW2 = 1022,
  IDC_APPLY_ROW3 = 1023,
  IDC_BIDIRECTIONAL = 1028,
  IDC_QUALITY_LABEL = 1031,
  IDC_PAPER_CONFIG = 1032,
  IDC_IMPORT = 1033,
  IDC_EXPORT = 1034,
  IDC_PHOTO_QUALITY_INK_SET = 1037,
  IDC_HIGH_SPEED_INK_SET = 1038,
};

// Colour slots in slot order: Compare 1 to 3 ("Original Screen Color"), then Swap 1 to 3 ("Print
// Converted Color", the combos with "Other Colors").
inline constexpr int kColorSlotCount = 6;
inline constexpr int kCompareSlotCount = 3;

// The combo of each colour slot, in slot order.
inline constexpr int ColorSlotControls[kColorSlotCount] = {IDC_COMPARE_COLOR1, IDC_COMPARE_COLOR2, IDC_COMPARE_COLOR3,
                                                           IDC_SWAP_COLOR1,    IDC_SWAP_COLOR2,    IDC_SWAP_COLOR3};

// The colour key of each colour slot, in slot order.
inline constexpr Custom_Data_Key ColorSlotKeys[kColorSlotCount] = {
    Custom_Data_Key::RASTER_RGB_Compare1_IndexColor, Custom_Data_Key::RASTER_RGB_Compare2_IndexColor,
    Custom_Data_Key::RASTER_RGB_Compare3_IndexColor, Custom_Data_Key::RASTER_RGB_Swap1_IndexColor,
    Custom_Data_Key::RASTER_RGB_Swap2_IndexColor,    Custom_Data_Key::RASTER_RGB_Swap3_IndexColor};

// The template's id.
inline constexpr UINT kCustomSettingsTemplate = 101;

// One colour combo of the "Substitution" group with what the dialog keeps for it.
struct Color_Slot {
  CColorComboBox combo{-1};  // the owner-drawn combo, subclassed by the first data exchange
  CString text;              // the combo's text for data exchange ("White" until a colour is read)
  int32_t color = 0;         // COLORREF of the selected item (the stored convention: white 0, black 0xFFFFFF)
  int32_t other_item = 0;    // list position of "Other Colors": 8 once initialised
};

class CDlgCustomSettings : public CDialog {
 public:
  // Builds the dialog object on template 101 under `parent`, holding `definition` for its life.
  CDlgCustomSettings(KT_Smart_Pointer<KT_Plotter_Definition> definition, CWnd* parent);
  // Releases the item pointers last to first, then the definition, then the controls.
  ~CDlgCustomSettings() override;

  using CDialog::Create;
  // Creates the dialog modeless from template 101 under `parent`; every other argument is ignored.
  BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
              CCreateContext* context) override;
  // The window default.
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // IDOK when closed by OnOK, IDCANCEL by OnCancel, the class library's failure value otherwise.
  INT_PTR DoModal() override;

 protected:
  // Check boxes, colour combos (binding them first), the three plain combo texts, then each colour
  // combo's other colour from its slot colour when that is a palette colour but no named one.
  void DoDataExchange(CDataExchange* pDX) override;
  // Reads the settings file and the custom data into the controls (dlg_custom_settings_init.cpp).
  BOOL OnInitDialog() override;
  // Writes the custom data and the settings file, allows export, ends with IDOK
  // (dlg_custom_settings_ok.cpp).
  void OnOK() override;
  // Clears ExportAllowed and ends with IDCANCEL (Cancel button, Escape, close box).
  void OnCancel() override;

  // Message-map handlers, in map order.
  afx_msg void OnHelpButton();                // 1003: the help page of the dialog
  afx_msg BOOL OnHelpInfo(HELPINFO* info);    // F1: answered, no help shown
  afx_msg void OnApplyColorConversion();      // 1001 toggled
  afx_msg void OnConvertAllToBlack();         // 1005 toggled
  afx_msg void OnApplyRow1();                 // 1021 toggled
  afx_msg void OnApplyRow2();                 // 1022 toggled
  afx_msg void OnApplyRow3();                 // 1023 toggled
  afx_msg void OnCloseUpColor1();             // 1004 closed up (dlg_custom_settings_color_pick.cpp)
  afx_msg void OnCloseUpColor2();             // 1006 closed up
  afx_msg void OnCloseUpColor3();             // 1007 closed up
  afx_msg void OnCloseUpColor4();             // 1008 closed up
  afx_msg void OnCloseUpColor5();             // 1009 closed up
  afx_msg void OnCloseUpColor6();             // 1010 closed up
  afx_msg void OnEditQuality();               // 1011 edited: saving data exchange
  afx_msg void OnSelChangeQuality();          // 1011 chosen: quality index
  afx_msg void OnEditGamma();                 // 1012 edited: saving data exchange, export refused
  afx_msg void OnSelChangeGamma();            // 1012 chosen: gamma index, export refused
  afx_msg void OnEditPaper();                 // 1002 edited: saving data exchange, export refused
  afx_msg void OnSelChangePaper();            // 1002 chosen: store the old paper, load the new one
  afx_msg void OnPaperConfig();               // 1032: paper-configuration dialog
                                              // (dlg_custom_settings_paper_config.cpp)
  afx_msg void OnExport();                    // 1034 (dlg_custom_settings_import_export.cpp)
  afx_msg void OnImport();                    // 1033 (dlg_custom_settings_import_export.cpp)
  afx_msg void OnBidirectional();             // 1028 toggled
  afx_msg void OnHighSpeedInkSet();           // 1038: ink set 0
  afx_msg void OnPhotoQualityInkSet();        // 1037: ink set 1

  DECLARE_MESSAGE_MAP()

 protected:
  // Shared steps of the handlers.

  // The colour pick of one slot (0 to 5), the body of the six close-up handlers.
  void CloseUpColor(int slot);
  // Ink-set change to `inkSet` (0 or 1) for both radio handlers.
  void ChangeInkSet(int inkSet);
  // Applies the enabling rules of the colour-conversion controls to every control but 1001.
  void EnableColorConversionControls();
  // Enables or disables control `control` of the dialog.
  void EnableControl(int control, bool enable);
  // Toggles one of the five check states, sets its box's check mark to it and applies the enabling
  // rules.
  void ToggleCheck(int control, int& state);

  // The paper index of the current ink set.
  int32_t& CurrentPaperIndex() { return m_paper_index[m_ink_set != 0 ? 1 : 0]; }
  // The gamma index, the bidirectional value and DetailSettings as the ten values of an entry.
  Paper_Values CurrentPaperValues() const;
  // Takes ten values of an entry into the gamma index, the bidirectional value and DetailSettings.
  void TakePaperValues(const Paper_Values& values);
  // StorePaperValues of CurrentPaperValues for the current ink set's paper at the dialog's
  // resolution (nothing for a paper or resolution without an entry).
  void StoreCurrentPaper();
  // LoadPaperValues of the current ink set's paper at the dialog's resolution into the members
  // (unchanged when it has no entry), then ShowPaperValues.
  void LoadCurrentPaper();
  // Selects row gamma index in 1012 and checks 1028 for bidirectional 1, unchecks it for 0 (any
  // other value leaves the box).
  void ShowPaperValues();
  // Fills the paper combo 1002 with the paper list of the current ink set and selects its paper.
  void FillPaperCombo();
  // The member holding the item of `setting` (of the set the dialog currently holds).
  KT_Smart_Pointer<KT_Custom_Config_Item>& PerResolutionItem(Per_Resolution_Setting setting);

  // Members, in declaration order.
  HMODULE m_color_module;          // "color.dll" once a colour pick loaded it; never freed
  int m_change_color;              // check state of 1001 "Apply Color Conversion"
  int m_draw_to_black;             // check state of 1005 "Convert all to black"
  int m_apply_row[3];              // check states of 1021, 1022, 1023 "Apply"
  Color_Slot m_slots[kColorSlotCount];  // Compare 1 to 3, Swap 1 to 3
  int32_t m_quality_enabled;       // 1 when the current colour count offers the quality choice
  CString m_quality_text;          // text of 1011, for data exchange
  int32_t m_quality_index;         // row of QualityOptions (ColorCorrectMode)
  CString m_gamma_text;            // text of 1012, for data exchange
  int32_t m_gamma_index;           // row of GammaOptions, per paper
  CString m_paper_text;            // text of 1002, for data exchange
  int32_t m_paper_index[2];        // paper row of ink set 0 (PaperKindMode_4c) and 1 (PaperKindMode_7c)
  int32_t m_bidirectional;         // 0 or 1 as the dialog sets it; a stored value as read
  int32_t m_ink_set;               // 0 "High Speed Ink Set", 1 "Photo Quality Ink Set" (CartrigeOpt)
  int32_t m_device_id;             // Device_ID as read, written back unchanged
  float m_resolution_x;            // current resolution, dots per inch: 360 or 720 select the entries
  float m_resolution_y;            // not consulted
  int32_t m_pick_color;            // colour-pick working value: COLORREF or -1
  int32_t m_picked_colors[kColorSlotCount];  // last colour picked per slot, -1 when none
  KT_Smart_Pointer<KT_Plotter_Definition> m_definition;  // the definition being configured

  // The 26 configuration items, null where the configuration has no item of the key. The
  // per-resolution ones hold the item of the set chosen at initialisation (OK moves them to the
  // other set).
  KT_Smart_Pointer<KT_Custom_Config_Item> m_change_color_item;       // RASTER_ChangeColor
  KT_Smart_Pointer<KT_Custom_Config_Item> m_draw_to_black_item;      // RASTER_Draw2Black
  KT_Smart_Pointer<KT_Custom_Config_Item> m_convert_color_items[3];  // RASTER_ConvertColor1 to 3
  KT_Smart_Pointer<KT_Custom_Config_Item> m_color_items[kColorSlotCount];  // Compare1 to 3, Swap1 to 3
  KT_Smart_Pointer<KT_Custom_Config_Item> m_device_id_item;          // Device_ID
  KT_Smart_Pointer<KT_Custom_Config_Item> m_gamma_item;              // GammaMode_360 / _720
  KT_Smart_Pointer<KT_Custom_Config_Item> m_paper_4c_item;           // PaperKindMode_4c
  KT_Smart_Pointer<KT_Custom_Config_Item> m_paper_7c_item;           // PaperKindMode_7c
  KT_Smart_Pointer<KT_Custom_Config_Item> m_both_side_item;          // BothSideProcess_360 / _720
  KT_Smart_Pointer<KT_Custom_Config_Item> m_color_correct_item;      // ColorCorrectMode
  KT_Smart_Pointer<KT_Custom_Config_Item> m_cut_adjust_item;         // CutAdjustMode_360 / _720
  KT_Smart_Pointer<KT_Custom_Config_Item> m_feed_offset_item;        // FeedOffset_360 / _720
  KT_Smart_Pointer<KT_Custom_Config_Item> m_ink_density_item;        // InkDensity_360 / _720
  KT_Smart_Pointer<KT_Custom_Config_Item> m_path_delay_item;         // PathDelayTime_360 / _720
  KT_Smart_Pointer<KT_Custom_Config_Item> m_paper_thick_item;        // PaperThick_360 / _720
  KT_Smart_Pointer<KT_Custom_Config_Item> m_vacuum_item;             // VacuumIndex_360 / _720
  KT_Smart_Pointer<KT_Custom_Config_Item> m_cartridge_item;          // CartrigeOpt
  KT_Smart_Pointer<KT_Custom_Config_Item> m_platen_gap_item;         // PlatenGapMode_360 / _720
  KT_Smart_Pointer<KT_Custom_Config_Item> m_eject_roller_item;       // EjectRollerMode_360 / _720
};

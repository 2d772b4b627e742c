// The custom-properties dialog's initialisation: the advanced definitions file, the dialog palette,
// the custom data into the members and controls, and the paper slot.
#include "properties/dlg_custom_settings.h"

#include <morvaconf/kt_plotter_capabilities.h>
#include <morvaconf/kt_plotter_configuration.h>
#include <morvaconf/kt_res_color_mem.h>

#include "properties/custom_item_value.h"
#include "properties/custom_properties_error.h"
#include "properties/detail_settings.h"
#include "properties/dialog_palette.h"
#include "properties/list_combo.h"
#include "properties/paper_entries.h"
#include "properties/paper_slot.h"
#include "properties/settings_file.h"
#include "properties/settings_text.h"

namespace {

constexpr wchar_t kInvalidFileMessage[] = L"The contents of the definition file are incorrect.\nDefaults will be used.";

// The boolean keys of the five check states, in the order of the states.
constexpr Custom_Data_Key kCheckKeys[5] = {Custom_Data_Key::RASTER_ChangeColor, Custom_Data_Key::RASTER_Draw2Black,
                                           Custom_Data_Key::RASTER_ConvertColor1, Custom_Data_Key::RASTER_ConvertColor2,
                                           Custom_Data_Key::RASTER_ConvertColor3};

// Where the definition's custom data lives; parts the definition lacks are null.
struct Custom_Sources {
  KT_Smart_Pointer<KT_Custom_Capabilities> capabilities;
  KT_Smart_Pointer<KT_Custom_Configurations> configuration;

  // The configuration's item of `key`, null when it has none.
  KT_Custom_Config_Item* lookup(Custom_Data_Key key, KT_Smart_Pointer<KT_Custom_Config_Item>& item) const {
    item = configuration.get() != nullptr ? configuration->lookup(CustomDataKeyName(key)).get() : nullptr;
    return item.get();
  }

  // Takes the item of `key` into `item` and answers its value when the capabilities list the key
  // and the item holds a value of the key's kind, else the key's default.
  int32_t listed_value(Custom_Data_Key key, KT_Smart_Pointer<KT_Custom_Config_Item>& item) const {
    KT_Custom_Config_Item* found = lookup(key, item);
    const bool listed = capabilities.get() != nullptr && capabilities->lookup(CustomDataKeyName(key)).get() != nullptr;
    if (!listed) return CustomDataKeyDefault(key);
    return CustomItemValue(found, key).value_or(CustomDataKeyDefault(key));
  }
};

}  // namespace

BOOL CDlgCustomSettings::OnInitDialog() {
  // The advanced definitions file: read and checked, else replaced by the built-in text. Without a
  // folder of its own it is neither read nor written, and the built-in text serves in memory.
  const bool located = LocateSettingsFile(kBuildHost, AfxGetStaticModuleState()->m_hCurrentInstanceHandle);
  bool valid = false;
  if (located) {
    if (std::optional<std::string> text = ReadSettingsFile(SettingsFilePath.c_str())) {
      SettingsText = std::move(*text);
      valid = ValidateSettingsText(SettingsText) == 1;
      if (!valid) ShowCustomPropertiesError(*this, kInvalidFileMessage);
    }
  }
  if (!valid) {
    SettingsText = DefaultSettingsText();
    if (located) WriteSettingsFile(SettingsFilePath.c_str(), SettingsText);
  }
  ExtractPaperEntries(SettingsText);

  m_pick_color = -1;
  CDialog::OnInitDialog();
  BuildDialogPalette();

  Custom_Sources sources;
  KT_Smart_Pointer<KT_ResColorMem_Settings> current;
  if (const KT_Smart_Pointer<KT_Plotter_Capabilities> capabilities = m_definition->get_plotter_capabilities();
      capabilities.get() != nullptr) {
    sources.capabilities = capabilities->get_custom_capabilities();
  }
  if (const KT_Smart_Pointer<KT_Plotter_Configuration> configuration = m_definition->get_plotter_configuration();
      configuration.get() != nullptr) {
    sources.configuration = configuration->get_custom_configuration();
    if (const KT_Smart_Pointer<KT_ResColorMem_Configuration> choice = configuration->get_res_color_mem_configuration();
        choice.get() != nullptr) {
      current = choice->get_current_settings();
    }
  }
  // Without current settings there is no colour count to offer the quality choice for and no
  // resolution: the 720-dpi keys apply and no paper entry is loaded or stored.
  const int32_t colors = current.get() != nullptr ? current->get_color_depth() : 0;
  m_quality_enabled = colors == 4 || colors == 256 ? 1 : 0;
  const KT_Resolution resolution = current.get() != nullptr ? current->get_resolution() : KT_Resolution{};
  m_resolution_x = resolution.x;
  m_resolution_y = resolution.y;

  const CString white = ColorName(kWhiteNameId);
  for (int slot = 0; slot < kColorSlotCount; ++slot) {
    Color_Slot& color_slot = m_slots[slot];
    color_slot.other_item = 0;
    color_slot.text = white;
    m_pick_color = -1;
    color_slot.combo.SetOtherColor(-1);
    EnableControl(ColorSlotControls[slot], false);
    if (KT_Custom_Config_Item* item = sources.lookup(ColorSlotKeys[slot], m_color_items[slot])) {
      EnableControl(ColorSlotControls[slot], true);
      color_slot.color = CustomItemValue(item, ColorSlotKeys[slot]).value_or(color_slot.color);
      if (slot < kCompareSlotCount) {
        FillColorCombo(color_slot.combo, static_cast<uint32_t>(color_slot.color), color_slot.text);
      } else {
        FillColorComboWithOther(color_slot.combo, static_cast<uint32_t>(color_slot.color), color_slot.text);
      }
      color_slot.other_item = kOtherColorsItem;
    }
    m_picked_colors[slot] = m_pick_color;
  }

  int* const check_states[5] = {&m_change_color, &m_draw_to_black, &m_apply_row[0], &m_apply_row[1], &m_apply_row[2]};
  KT_Smart_Pointer<KT_Custom_Config_Item>* const check_items[5] = {
      &m_change_color_item, &m_draw_to_black_item, &m_convert_color_items[0], &m_convert_color_items[1],
      &m_convert_color_items[2]};
  for (int check = 0; check < 5; ++check) {
    if (KT_Custom_Config_Item* item = sources.lookup(kCheckKeys[check], *check_items[check])) {
      *check_states[check] = CustomItemValue(item, kCheckKeys[check]).value_or(*check_states[check]);
    }
  }
  EnableColorConversionControls();

  m_device_id = sources.listed_value(Custom_Data_Key::Device_ID, m_device_id_item);
  m_quality_index = sources.listed_value(Custom_Data_Key::ColorCorrectMode, m_color_correct_item);
  const HWND quality = ::GetDlgItem(m_hWnd, IDC_QUALITY);
  if (m_quality_enabled == 1) {
    FillListCombo(quality, QualityOptions);
    SelectListRow(quality, m_quality_index);
  }
  EnableControl(IDC_QUALITY, m_quality_enabled == 1);
  SetDlgItemText(IDC_QUALITY_LABEL,
                 m_resolution_x == 360.0f ? L"Quality Selection: Fast" : L"Quality Selection: High");

  m_ink_set = sources.listed_value(Custom_Data_Key::CartrigeOpt, m_cartridge_item) != 0 ? 1 : 0;
  CheckDlgButton(IDC_PHOTO_QUALITY_INK_SET, m_ink_set == 1 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_HIGH_SPEED_INK_SET, m_ink_set == 0 ? BST_CHECKED : BST_UNCHECKED);
  m_paper_index[0] = sources.listed_value(Custom_Data_Key::PaperKindMode_4c, m_paper_4c_item);
  m_paper_index[1] = sources.listed_value(Custom_Data_Key::PaperKindMode_7c, m_paper_7c_item);
  FillPaperCombo();

  const Resolution_Side side = ResolutionSideOf(m_resolution_x);
  auto per_resolution = [&](Per_Resolution_Setting setting) {
    return sources.listed_value(PerResolutionKey(setting, side), PerResolutionItem(setting));
  };
  m_gamma_index = per_resolution(Per_Resolution_Setting::GammaMode);
  FillListCombo(::GetDlgItem(m_hWnd, IDC_GAMMA), GammaOptions);
  m_bidirectional = per_resolution(Per_Resolution_Setting::BothSideProcess);
  ShowPaperValues();
  static_assert(static_cast<int>(Per_Resolution_Setting::CutAdjustMode) + kDetailSettingCount ==
                    kPerResolutionSettingCount,
                "the paper-detail settings are the last per-resolution settings, in the same order");
  for (int detail = 0; detail < kDetailSettingCount; ++detail) {
    DetailSettings[detail] = per_resolution(static_cast<Per_Resolution_Setting>(
        static_cast<int>(Per_Resolution_Setting::CutAdjustMode) + detail));
  }

  PaperSlot = ComputePaperSlot(CurrentPaperIndex(), m_resolution_x, m_ink_set);
  UpdateData(FALSE);
  return TRUE;
}

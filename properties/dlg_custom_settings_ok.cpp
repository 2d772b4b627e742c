// The custom-properties dialog's OK: the custom data of both resolutions written back into the
// plotter configuration, and the advanced definitions file rewritten from its 36 entries.
#include <morvaconf/kt_custom_data.h>
#include <morvaconf/kt_exception.h>
#include <morvaconf/kt_plotter_configuration.h>

#include "properties/custom_properties_error.h"
#include "properties/detail_settings.h"
#include "properties/dlg_custom_settings.h"
#include "properties/export_allowed.h"
#include "properties/paper_entries.h"
#include "properties/settings_file.h"
#include "properties/settings_text.h"

namespace {

constexpr wchar_t kFileNotWrittenMessage[] = L"The definition file cannot be written.";

// The entry value that each per-resolution setting takes, in the order of Per_Resolution_Setting.
constexpr Paper_Value kSettingValues[kPerResolutionSettingCount] = {
    Paper_Value::Gamma,      Paper_Value::BothWay,   Paper_Value::AdjustMode, Paper_Value::FeedOffset,
    Paper_Value::InkDensity, Paper_Value::DelayTime, Paper_Value::PaperThick, Paper_Value::Vacuum,
    Paper_Value::Gap,        Paper_Value::Roller};

// Hands `item` a new value of class Value holding `value`; the item keeps its own copy. Nothing
// happens for a null item, and the key is skipped when the value or the item's copy of it cannot
// be made.
template <class Value, class Setting>
void WriteItem(KT_Custom_Config_Item* item, Setting value) {
  if (item == nullptr) return;
  const KT_Smart_Pointer<Value> data = new Value;  // the host's allocator: null when memory runs out
  if (data.get() == nullptr) return;
  data->set_value(value);
  try {
    item->set_data(data.get());
  } catch (const KT_Error&) {
    // The item keeps its previous value, as for a value that could not be allocated.
  }
}

void WriteLong(const KT_Smart_Pointer<KT_Custom_Config_Item>& item, int32_t value) {
  WriteItem<KT_Std_Long_Custom_Data>(item.get(), value);
}

void WriteBoolean(const KT_Smart_Pointer<KT_Custom_Config_Item>& item, int state) {
  WriteItem<KT_Std_Boolean_Custom_Data>(item.get(), state != 0);
}

// The COLORREF of the combo's selected item, -1 when nothing is selected.
int32_t SelectedColor(const CComboBox& combo) {
  const int selected = combo.GetCurSel();
  return selected == CB_ERR ? -1 : static_cast<int32_t>(combo.GetItemData(selected));
}

// The whole text of the advanced definitions file from the 36 entries in memory, each entry's
// values parsed and formatted again so that all are written in the program's own number format.
// An entry that lacks a value tag keeps the built-in value there.
std::string SettingsTextOfEntries() {
  Paper_Value_Rows rows360 = DefaultPaperValues360;
  Paper_Value_Rows rows720 = DefaultPaperValues720;
  for (int entry = 0; entry < kPaperEntryCount; ++entry) {
    ParsePaperValues(PaperEntryTexts[2 * entry], &rows360[entry]);
    ParsePaperValues(PaperEntryTexts[2 * entry + 1], &rows720[entry]);
  }
  return ComposeSettingsText(rows360, rows720);
}

}  // namespace

void CDlgCustomSettings::OnOK() {
  const KT_Smart_Pointer<KT_Plotter_Configuration> configuration =
      m_definition.get() != nullptr ? m_definition->get_plotter_configuration() : nullptr;
  if (!UpdateData(TRUE)) return;  // the dialog stays open; nothing is written
  ExportAllowed = 1;

  // The current resolution's set, from what the dialog shows.
  for (int slot = 0; slot < kColorSlotCount; ++slot) WriteLong(m_color_items[slot], SelectedColor(m_slots[slot].combo));
  WriteBoolean(m_change_color_item, m_change_color);
  WriteBoolean(m_draw_to_black_item, m_draw_to_black);
  for (int row = 0; row < 3; ++row) WriteBoolean(m_convert_color_items[row], m_apply_row[row]);
  WriteLong(m_device_id_item, m_device_id);
  WriteLong(m_paper_4c_item, m_paper_index[0]);
  WriteLong(m_paper_7c_item, m_paper_index[1]);
  const auto writePerResolution = [this](Per_Resolution_Setting setting) {
    WriteLong(PerResolutionItem(setting),
              CurrentPaperValues()[static_cast<int>(kSettingValues[static_cast<int>(setting)])]);
  };
  writePerResolution(Per_Resolution_Setting::GammaMode);
  WriteLong(m_color_correct_item, m_quality_index);
  writePerResolution(Per_Resolution_Setting::BothSideProcess);
  WriteLong(m_cartridge_item, m_ink_set);
  for (int setting = static_cast<int>(Per_Resolution_Setting::CutAdjustMode); setting < kPerResolutionSettingCount;
       ++setting) {
    writePerResolution(static_cast<Per_Resolution_Setting>(setting));
  }

  // The file: the current paper's entry takes what the dialog shows, then all 36 entries are
  // rewritten in one step. A file that cannot be written is told; the custom data stand.
  StoreCurrentPaper();
  SettingsText = SettingsTextOfEntries();
  if (SettingsFilePath.empty() || !WriteSettingsFile(SettingsFilePath.c_str(), SettingsText)) {
    ShowCustomPropertiesError(*this, kFileNotWrittenMessage);
  }

  // The other resolution's set, from the current paper's entry of that resolution. A paper
  // without an entry leaves those keys as they are.
  const Resolution_Side other =
      ResolutionSideOf(m_resolution_x) == Resolution_Side::dpi360 ? Resolution_Side::dpi720 : Resolution_Side::dpi360;
  const float otherResolution = other == Resolution_Side::dpi360 ? 360.0f : 720.0f;
  if (PaperEntryBuffer(otherResolution, m_ink_set, CurrentPaperIndex()) != nullptr) {
    Paper_Values values = CurrentPaperValues();
    LoadPaperValues(CurrentPaperIndex(), otherResolution, m_ink_set, &values);
    TakePaperValues(values);
    const KT_Smart_Pointer<KT_Custom_Configurations> items =
        configuration.get() != nullptr ? configuration->get_custom_configuration() : nullptr;
    for (int setting = 0; setting < kPerResolutionSettingCount; ++setting) {
      const Custom_Data_Key key = PerResolutionKey(static_cast<Per_Resolution_Setting>(setting), other);
      PerResolutionItem(static_cast<Per_Resolution_Setting>(setting)) =
          items.get() != nullptr ? items->lookup(CustomDataKeyName(key)).get() : nullptr;
    }
    for (int setting = 0; setting < kPerResolutionSettingCount; ++setting) {
      writePerResolution(static_cast<Per_Resolution_Setting>(setting));
    }
  }

  EndDialog(IDOK);
}

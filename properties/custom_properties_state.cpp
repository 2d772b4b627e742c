// Putting the custom-properties side's process-wide state back to its load-time values.
#include "properties/custom_properties_state.h"

#include "properties/detail_settings.h"
#include "properties/dialog_palette.h"
#include "properties/export_allowed.h"
#include "properties/paper_entries.h"
#include "properties/paper_slot.h"
#include "properties/settings_file.h"

// Each step restores one global to its load-time value. ResetDialogPalette deletes the palette
// object rather than only nulling the pointer, so a test that builds it again starts from none.
void ResetCustomPropertiesState() {
  SettingsFolder.clear();
  SettingsFilePath.clear();
  SettingsText.clear();
  for (std::string& entry : PaperEntryTexts) entry.clear();
  DetailSettings = DetailSettingDefaults;
  PaperSlot = 0;
  ExportAllowed = 0;
  ResetDialogPalette();
}

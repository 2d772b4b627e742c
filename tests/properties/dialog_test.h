// Fixture of the dialog tests: the plug-in's code runs as the plug-in module (its module state, its
// dialog templates and strings), the host's definition has its capabilities from the model file and
// a configuration with every custom item, each test has a settings folder of its own (TMPDIR, or the
// plug-in's folder in host-10 and host-11 builds, emptied), and the custom-properties side's
// process-wide state starts as a freshly loaded plug-in's. Helpers read the controls of a dialog.
#pragma once

#include <mfc_stub/state.h>
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../driver/device_test.h"
#include "host/test_support/temp_layout.h"
#include "properties/custom_data_keys.h"

class Dialog_Test : public Device_Test {
 protected:
  // The host's page: A4 roll paper at entry 0 and 720 dpi, every custom item at its default.
  void SetUp() override;
  void TearDown() override;

  // Queues `actions` for the custom-properties dialog and runs it as the host does, through the
  // definition's CustomConfigure with no parent window; answers what CustomConfigure answered.
  bool run_dialog(std::vector<mfc_stub::User_Action> actions);

  // The value of `key` in the host's configuration (0 or 1 for a boolean key); none when the
  // configuration holds no item of the key or the item no value of its kind.
  std::optional<int32_t> stored(Custom_Data_Key key) const;
  // Takes `key` out of the capabilities' custom capabilities (the item stays in the configuration).
  void unlist(Custom_Data_Key key);
  // Takes the item of `key` out of the configuration.
  void drop_item(Custom_Data_Key key);

  // The advanced definitions file where this build's dialog keeps it; its text ("" when it does
  // not exist); and writing it.
  std::filesystem::path settings_file() const;
  std::string settings_text() const;
  void write_settings(const std::string& text) const;

  TempLayout settings_folder;  // TMPDIR of this test

 private:
  std::optional<std::string> m_tmpdir;  // TMPDIR before the test
};

// Reading the controls of a live dialog (in an inspect action).
namespace dialog_view {

bool enabled(HWND dialog, int id);
bool checked(HWND dialog, int id);
// The text of a static or button.
std::wstring text(HWND dialog, int id);
// A combo box's items, its selected row (CB_ERR for none) and the selected item's text ("" for
// none), and an item's data.
std::vector<std::wstring> items(HWND dialog, int id);
int selection(HWND dialog, int id);
std::wstring selected_text(HWND dialog, int id);
intptr_t item_data(HWND dialog, int id, int index);

}  // namespace dialog_view

// The dialog tests' fixture and control readers.
#include "dialog_test.h"

#include <morvaconf/kt_custom_config.h>
#include <morvaconf/kt_plotter_capabilities.h>
#include <morvaconf/kt_plotter_configuration.h>

#include <cstdlib>
#include <fstream>

#include "../frame/model/plugin_stand_in.h"
#include "common/host_version.h"
#include "properties/custom_item_value.h"
#include "properties/custom_properties_state.h"
#include "properties/settings_file.h"

// Saves TMPDIR and points it at the test's own folder, so on newer hosts the settings file is
// written there; a file left by an earlier run is removed before the media is selected.
void Dialog_Test::SetUp() {
  Device_Test::SetUp();
  ResetCustomPropertiesState();
  if (const char* tmpdir = std::getenv("TMPDIR")) m_tmpdir = tmpdir;
  setenv("TMPDIR", settings_folder.root().c_str(), 1);
  std::filesystem::remove(settings_file());
  select(L"A4_Roll_Paper_Portrait", 0, 720.0f);
}

// Undoes SetUp in reverse: removes the file, restores TMPDIR or unsets it if it was never set,
// clears the state, and only then tears down the device.
void Dialog_Test::TearDown() {
  std::filesystem::remove(settings_file());
  if (m_tmpdir) {
    setenv("TMPDIR", m_tmpdir->c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  ResetCustomPropertiesState();
  Device_Test::TearDown();
}

// The actions must be queued for dialog 101 before CustomConfigure opens it; the host's return
// value is passed straight through.
bool Dialog_Test::run_dialog(std::vector<mfc_stub::User_Action> actions) {
  mfc_stub::queue_actions(101, std::move(actions));
  return host->CustomConfigure(nullptr);
}

// Looks the item up by the key's name in the current custom configuration and returns whatever
// CustomItemValue makes of the item and key.
std::optional<int32_t> Dialog_Test::stored(Custom_Data_Key key) const {
  const KT_Smart_Pointer<KT_Custom_Configurations> custom = host->get_plotter_configuration()->get_custom_configuration();
  return CustomItemValue(custom->lookup(CustomDataKeyName(key)).get(), key);
}

// Rebuilds the capability list without every entry named like the key, not only the first, and
// replaces the whole list.
void Dialog_Test::unlist(Custom_Data_Key key) {
  const KT_Smart_Pointer<KT_Plotter_Capabilities> capabilities = host->get_plotter_capabilities();
  const KT_Smart_Pointer<KT_Custom_Capabilities> listed = capabilities->get_custom_capabilities();
  KT_Custom_Capabilities kept;
  for (int index = 0; index < listed->get_count(); ++index) {
    const KT_Smart_Pointer<KT_Custom_Capability> capability = listed->get(index);
    if (std::wstring(capability->get_name()) != CustomDataKeyName(key)) kept.add(capability.get());
  }
  capabilities->set_custom_capabilities(&kept);
}

// The same filtering as unlist, applied to the stored configuration items.
void Dialog_Test::drop_item(Custom_Data_Key key) {
  const KT_Smart_Pointer<KT_Plotter_Configuration> configuration = host->get_plotter_configuration();
  const KT_Smart_Pointer<KT_Custom_Configurations> held = configuration->get_custom_configuration();
  KT_Custom_Configurations kept;
  for (int index = 0; index < held->get_count(); ++index) {
    const KT_Smart_Pointer<KT_Custom_Config_Item> item = held->get(index);
    if (std::wstring(item->get_name()) != CustomDataKeyName(key)) kept.add(item.get());
  }
  configuration->set_custom_configuration(&kept);
}

// Host-12 builds keep the file in the temporary folder, earlier ones beside the plug-in.
std::filesystem::path Dialog_Test::settings_file() const {
  // kBuildHost is fixed when the tests are built, so each build looks in exactly one folder.
  const std::filesystem::path folder =
      kBuildHost.major >= 12 ? settings_folder.root() : plugin_stand_in::plugin_folder();
  return folder / "zarvo9r.px_";
}

std::string Dialog_Test::settings_text() const {
  return file_bytes(settings_file());
}

void Dialog_Test::write_settings(const std::string& text) const {
  // Binary and truncating, so the text lands byte for byte with no line-ending translation and
  // replaces any earlier content.
  std::ofstream file(settings_file(), std::ios::binary | std::ios::trunc);
  file << text;
}

namespace dialog_view {

namespace {
LRESULT send(HWND dialog, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendMessageW(GetDlgItem(dialog, id), message, wParam, lParam);
}
}  // namespace

bool enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

bool checked(HWND dialog, int id) { return send(dialog, id, BM_GETCHECK) == BST_CHECKED; }

std::wstring text(HWND dialog, int id) {
  wchar_t buffer[512] = L"";
  // Text longer than 511 characters is cut off.
  GetDlgItemTextW(dialog, id, buffer, 512);
  return buffer;
}

std::vector<std::wstring> items(HWND dialog, int id) {
  std::vector<std::wstring> names;
  const int count = static_cast<int>(send(dialog, id, CB_GETCOUNT));
  for (int index = 0; index < count; ++index) {
    // The reported length leaves out the terminator that CB_GETLBTEXT writes, so one extra
    // character is allocated and trimmed off after the copy.
    std::wstring name(static_cast<size_t>(send(dialog, id, CB_GETLBTEXTLEN, index)) + 1, L'\0');
    send(dialog, id, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(name.data()));
    name.resize(name.size() - 1);
    names.push_back(name);
  }
  return names;
}

int selection(HWND dialog, int id) { return static_cast<int>(send(dialog, id, CB_GETCURSEL)); }

std::wstring selected_text(HWND dialog, int id) {
  const int selected = selection(dialog, id);
  // CB_ERR means nothing is selected, which is read as an empty string.
  return selected == CB_ERR ? std::wstring() : items(dialog, id)[static_cast<size_t>(selected)];
}

intptr_t item_data(HWND dialog, int id, int index) { return send(dialog, id, CB_GETITEMDATA, index); }

}  // namespace dialog_view

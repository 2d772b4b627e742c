// The custom-properties dialog's "Export..." and "Import...": the advanced definitions file copied
// into a folder the user chooses, and another copy of it validated and taken in.
#include <afxdlgs.h>

#include <optional>
#include <string>

#include "properties/custom_properties_error.h"
#include "properties/dlg_custom_settings.h"
#include "properties/export_allowed.h"
#include "properties/paper_entries.h"
#include "properties/settings_file.h"
#include "properties/settings_text.h"

namespace {

constexpr wchar_t kFilter[] = L"Advanced Definitions (zarvo9r.px_)|*.px_||";
constexpr wchar_t kExtension[] = L"px_";
constexpr wchar_t kInitialFolder[] = L"c:\\";
constexpr wchar_t kExportTitle[] = L"Select Folder";
constexpr wchar_t kImportTitle[] = L"Select Advanced Definitions File to Import";

constexpr wchar_t kExportNotAllowedMessage[] =
    L"You cannot export until the Custom Properties settings have been set.\n\nPush the OK button to close Custom "
    L"Properties,\nthen re-open Custom Properties to export.";
constexpr wchar_t kExportFolderMessage[] = L"The selected folder cannot be used for export.";
constexpr wchar_t kExportCopyMessage[] = L"The definition file cannot be copied to the selected folder.";
constexpr wchar_t kImportSelfMessage[] = L"You cannot import the selected file.";
constexpr wchar_t kImportNameMessage[] = L"You cannot import this kind of file.";
constexpr wchar_t kImportUnreadableMessage[] = L"The selected file cannot be read.";
constexpr wchar_t kImportInvalidMessage[] = L"Contents of the selected file are incorrect.";
constexpr wchar_t kImportCopyMessage[] =
    L"The selected file cannot be copied over the definition file.\n\nIts settings are shown; press OK to save "
    L"them.";

// The drive and folder of `path` (the folder ending in a separator); none when either is longer
// than a drive (2 characters) or a folder (255 characters) may be, so that a folder is never cut.
// Empty for a bare file name.
std::optional<std::wstring> FolderOf(const CString& path) {
  wchar_t drive[_MAX_DRIVE];
  wchar_t folder[_MAX_DIR];
  if (_wsplitpath_s(path, drive, _MAX_DRIVE, folder, _MAX_DIR, nullptr, 0, nullptr, 0) != 0) return std::nullopt;
  return std::wstring(drive) + folder;
}

}  // namespace

void CDlgCustomSettings::OnExport() {
  if (ExportAllowed == 0) {
    ShowCustomPropertiesError(*this, kExportNotAllowedMessage);
    return;
  }
  CFileDialog dialog(FALSE, kExtension, kSettingsFileName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter, nullptr, 0,
                     TRUE);
  dialog.m_ofn.lpstrInitialDir = kInitialFolder;
  dialog.m_ofn.lpstrTitle = kExportTitle;
  if (dialog.DoModal() != IDOK) return;

  // Only the folder is taken: the copy keeps the file's own name whatever name was typed.
  const std::optional<std::wstring> folder = FolderOf(dialog.GetPathName());
  if (!folder || folder->empty() || CString(folder->c_str()).CompareNoCase(SettingsFolder.c_str()) == 0) {
    ShowCustomPropertiesError(*this, kExportFolderMessage);
    return;
  }
  const std::wstring target = *folder + kSettingsFileName;
  if (!CopyFileW(SettingsFilePath.c_str(), target.c_str(), FALSE)) ShowCustomPropertiesError(*this, kExportCopyMessage);
}

void CDlgCustomSettings::OnImport() {
  CFileDialog dialog(TRUE, kExtension, L"*.px_", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kFilter, nullptr, 0, TRUE);
  dialog.m_ofn.lpstrInitialDir = kInitialFolder;
  dialog.m_ofn.lpstrTitle = kImportTitle;
  if (dialog.DoModal() != IDOK) return;

  const CString path = dialog.GetPathName();
  if (path.CompareNoCase(SettingsFilePath.c_str()) == 0) {
    ShowCustomPropertiesError(*this, kImportSelfMessage);
    return;
  }
  if (dialog.GetFileName().CompareNoCase(kSettingsFileName) != 0) {
    ShowCustomPropertiesError(*this, kImportNameMessage);
    return;
  }
  const std::optional<std::string> text = ReadSettingsFile(path);
  if (!text) {
    ShowCustomPropertiesError(*this, kImportUnreadableMessage);
    return;
  }
  if (ValidateSettingsText(*text) != 1) {
    ShowCustomPropertiesError(*this, kImportInvalidMessage);
    return;
  }

  // The bytes just validated replace the file, never a second reading of the chosen one, which
  // may have changed meanwhile. When that fails the dialog still takes them in.
  if (SettingsFilePath.empty() || !WriteSettingsFile(SettingsFilePath.c_str(), *text)) {
    ShowCustomPropertiesError(*this, kImportCopyMessage);
  }
  ExtractPaperEntries(*text);
  LoadCurrentPaper();
}

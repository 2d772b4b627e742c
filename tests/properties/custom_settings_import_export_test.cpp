// "Export..." and "Import..." of the custom-properties dialog: the advanced definitions file copied
// out to a chosen folder, and a copy of it validated and taken in.
#include <commdlg.h>
#include <gtest/gtest.h>
#include <mfc_stub/file_dialogs.h>
#include <test_state/test_state.h>
#include <win32_stub/state.h>

#include <cwctype>
#include <filesystem>
#include <string>

#include "dialog_test.h"
#include "entry_text.h"
#include "properties/dlg_custom_settings.h"
#include "properties/dlg_detail_setting.h"
#include "properties/paper_entries.h"
#include "properties/settings_file.h"
#include "reference_settings_text.h"

namespace {

using namespace dialog_view;
using mfc_stub::cancel;
using mfc_stub::click;
using mfc_stub::inspect;
using mfc_stub::ok;

// Shown when export is clicked before the dialog has been closed with OK, and again after the
// paper configuration dialog was closed with OK; no save dialog opens first.
constexpr wchar_t kNotAllowed[] =
    L"You cannot export until the Custom Properties settings have been set.\n\nPush the OK button to close Custom "
    L"Properties,\nthen re-open Custom Properties to export.";
// Shown for a folder that matches the settings folder in any letter case, for a folder of 256
// characters, and for a bare file name with no folder at all.
constexpr wchar_t kFolderRefused[] = L"The selected folder cannot be used for export.";
constexpr wchar_t kExportCopyFailed[] = L"The definition file cannot be copied to the selected folder.";
constexpr wchar_t kImportSelf[] = L"You cannot import the selected file.";
constexpr wchar_t kImportName[] = L"You cannot import this kind of file.";
constexpr wchar_t kImportUnreadable[] = L"The selected file cannot be read.";
constexpr wchar_t kImportInvalid[] = L"Contents of the selected file are incorrect.";
// The import has already been validated and loaded into the dialog when this is shown, so the
// dialog keeps the imported values while the file on disk stays as it was.
constexpr wchar_t kImportCopyFailed[] =
    L"The selected file cannot be copied over the definition file.\n\nIts settings are shown; press OK to save them.";

// Flips the case of each letter, so "C:\Ab" becomes "c:\aB"; a path made this way matches the
// original only where letter case is ignored. Non-letters stay as they are, because neither branch
// changes them.
std::wstring SwappedCase(const std::wstring& text) {
  std::wstring swapped = text;
  for (wchar_t& c : swapped) c = std::iswupper(c) ? std::towlower(c) : std::towupper(c);
  return swapped;
}


class CustomSettingsImportExportTest : public Dialog_Test {
 protected:
  // The texts of the message boxes shown, each checked to be an error of the dialog.
  static std::vector<std::wstring> errors() {
    std::vector<std::wstring> texts;
    for (const win32_stub::MessageBoxRecord& box : win32_stub::message_boxes()) {
      // These are EXPECT checks, not ASSERT checks, so a box with the wrong caption, type or owner
      // is reported while its text is still collected.
      EXPECT_EQ(box.caption, L"Custom Properties Error");
      EXPECT_EQ(box.type, static_cast<UINT>(MB_ICONERROR | MB_OK));
      EXPECT_NE(box.owner, nullptr);
      texts.push_back(box.text);
    }
    return texts;
  }

  // Runs the dialog once with OK, which allows export.
  void allow_export() {
    // Counts the boxes already shown so that the OK can be checked to add none; an error box here
    // would mean export was never allowed.
    const size_t boxes = win32_stub::message_boxes().size();
    // run_dialog answers true for a run ended by OK, which is what sets the dialog's export
    // permission.
    ASSERT_TRUE(run_dialog({ok()}));
    ASSERT_EQ(win32_stub::message_boxes().size(), boxes);
  }

  // Exports in a new run of the dialog with the save dialog answering `path`, then cancels.
  void export_to(const std::wstring& path) {
    // The save dialog opens inside the click, so its answer must be queued before the run starts;
    // the run then ends with cancel, so it returns false.
    mfc_stub::queue_file_dialog_answer(path);
    EXPECT_FALSE(run_dialog({click(IDC_EXPORT), cancel()}));
  }

  // A temporary tree kept apart from the settings folder, so that exports and import sources never
  // touch the real definition file.
  TempLayout elsewhere;  // folders of the user's choosing
};

// Without allow_export the fixture's fresh state does not permit export, so the refusal comes
// before any file dialog is created.
TEST_F(CustomSettingsImportExportTest, ExportIsRefusedUntilTheDialogWasClosedWithOk) {
  write_settings(ReferenceSettingsText());
  EXPECT_FALSE(run_dialog({click(IDC_EXPORT), cancel()}));
  EXPECT_EQ(errors(), std::vector<std::wstring>{kNotAllowed});
  EXPECT_TRUE(mfc_stub::file_dialogs().empty());
}

// The user types "another name.txt", but only the folder of the answer is used: the copy lands as
// "zarvo9r.px_", and no file under the typed name appears.
TEST_F(CustomSettingsImportExportTest, ExportCopiesTheFileUnderItsOwnNameIntoTheChosenFolder) {
  allow_export();
  std::filesystem::create_directories(elsewhere.path("out"));
  export_to(elsewhere.wide("out/another name.txt"));

  EXPECT_TRUE(errors().empty());
  EXPECT_EQ(file_bytes(elsewhere.path("out/zarvo9r.px_")), settings_text());
  EXPECT_FALSE(std::filesystem::exists(elsewhere.path("out/another name.txt")));
  const std::vector<mfc_stub::File_Dialog_Record> dialogs = mfc_stub::file_dialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_FALSE(dialogs[0].open);
  EXPECT_EQ(dialogs[0].defaultExtension, L"px_");
  EXPECT_EQ(dialogs[0].fileName, L"zarvo9r.px_");
  // The mask keeps only these three flags, so other flags the dialog sets do not matter. A save
  // dialog asks before overwriting and does not require the file to exist.
  EXPECT_EQ(dialogs[0].flags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST),
            OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
  EXPECT_EQ(dialogs[0].filter, L"Advanced Definitions (zarvo9r.px_)|*.px_||");
  EXPECT_EQ(dialogs[0].initialFolder, L"c:\\");
  EXPECT_EQ(dialogs[0].title, L"Select Folder");
  EXPECT_TRUE(dialogs[0].vistaStyle);
}

// The save dialog's overwrite prompt is answered by the stub, so the dialog itself shows no second
// question; the older text is replaced byte for byte.
TEST_F(CustomSettingsImportExportTest, ExportReplacesAFileOfTheSameNameWithoutAsking) {
  allow_export();
  elsewhere.write("out/zarvo9r.px_", "an older export");
  export_to(elsewhere.wide("out/zarvo9r.px_"));
  EXPECT_TRUE(errors().empty());
  EXPECT_EQ(file_bytes(elsewhere.path("out/zarvo9r.px_")), settings_text());
}

// OK in the paper configuration dialog takes back the permission that the earlier OK gave, even
// within the same run of the custom-properties dialog.
TEST_F(CustomSettingsImportExportTest, ExportIsRefusedAgainAfterThePaperConfigurationsOk) {
  allow_export();
  std::filesystem::create_directories(elsewhere.path("out"));
  // Actions queued under the detail template drive the dialog that IDC_PAPER_CONFIG opens, so that
  // click ends in OK.
  mfc_stub::queue_actions(kDetailSettingTemplate, {ok()});
  mfc_stub::queue_file_dialog_answer(elsewhere.wide("out/zarvo9r.px_"));
  EXPECT_FALSE(run_dialog({click(IDC_PAPER_CONFIG), click(IDC_EXPORT), cancel()}));
  EXPECT_EQ(errors(), std::vector<std::wstring>{kNotAllowed});
  EXPECT_FALSE(std::filesystem::exists(elsewhere.path("out/zarvo9r.px_")));
}

TEST_F(CustomSettingsImportExportTest, ExportIntoTheSettingsFolderInOtherLetterCaseIsRefused) {
  allow_export();
  const std::string before = settings_text();
  // The answer is queued from inside the run, just before the export click, with the settings
  // folder in swapped case.
  EXPECT_FALSE(run_dialog(
      {inspect([](HWND) { mfc_stub::queue_file_dialog_answer(SwappedCase(SettingsFolder) + L"zarvo9r.px_"); }),
       click(IDC_EXPORT), cancel()}));
  EXPECT_EQ(errors(), std::vector<std::wstring>{kFolderRefused});
  // A refused folder leaves the definition file as it was.
  EXPECT_EQ(settings_text(), before);
}

TEST_F(CustomSettingsImportExportTest, ExportIntoAFolderThatCannotBeTakenWholeIsRefused) {
  // The folder part is "/" plus 254 "f" plus the final "/", which makes 256 characters. The second
  // path, "zarvo9r.px_", has no folder at all.
  const std::wstring tooLong = L"/" + std::wstring(254, L'f') + L"/z";  // a folder of 256 characters
  for (const std::wstring& path : {tooLong, std::wstring(L"zarvo9r.px_")}) {
    SCOPED_TRACE(std::string(path.begin(), path.end()));
    // Each pass allows export anew. errors() returns every box shown so far, so the count is taken
    // before the export and exactly one new box is expected.
    allow_export();
    const size_t boxes = win32_stub::message_boxes().size();
    export_to(path);
    const std::vector<std::wstring> texts = errors();
    ASSERT_EQ(texts.size(), boxes + 1);
    EXPECT_EQ(texts.back(), kFolderRefused);
  }
}

TEST_F(CustomSettingsImportExportTest, AFailedExportCopyIsTold) {
  allow_export();
  // The folder name gets past the folder check, but the folder does not exist, so the copy itself
  // fails.
  export_to(elsewhere.wide("missing folder/zarvo9r.px_"));
  EXPECT_EQ(errors(), std::vector<std::wstring>{kExportCopyFailed});
}

TEST_F(CustomSettingsImportExportTest, ImportIsRefusedWithAMessageAndChangesNothing) {
  // A valid definition text, refused only because its file is named "copy.px_".
  const std::string foreign =
      WithEntry(ReferenceSettingsText(), "dpi720", 1, EntryValueText({2, 0, 0, 0, 0, 0, 0, 1, 0, 0}));
  elsewhere.write("copy.px_", foreign);
  // A file with the right name but no entries, which fails validation.
  elsewhere.write("bad/zarvo9r.px_", "<zarvo>\n</zarvo>\n");
  struct Case {
    const char* name;
    std::wstring path;  // empty: the settings file itself in other letter case
    const wchar_t* message;
  };
  const Case cases[] = {
      {"the settings file itself", L"", kImportSelf},
      {"another name", elsewhere.wide("copy.px_"), kImportName},
      {"a file that does not open", elsewhere.wide("nowhere/zarvo9r.px_"), kImportUnreadable},
      {"an invalid text", elsewhere.wide("bad/zarvo9r.px_"), kImportInvalid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the reference file, so the last check compares against a known text.
    write_settings(ReferenceSettingsText());
    const size_t boxes = win32_stub::message_boxes().size();
    // The paper entries are copied before the import click and compared after it, so a refused
    // import must leave the entries in memory untouched as well as the file.
    std::array<std::string, kPaperEntryTextCount> entries;
    EXPECT_FALSE(run_dialog({inspect([&](HWND dialog) {
                               // An empty path stands for the settings file itself in swapped
                               // case, so the self-import check has to ignore letter case.
                               mfc_stub::queue_file_dialog_answer(c.path.empty() ? SwappedCase(SettingsFilePath)
                                                                                 : c.path);
                               entries = PaperEntryTexts;
                               EXPECT_EQ(selection(dialog, IDC_GAMMA), 0);
                             }),
                             click(IDC_IMPORT), inspect([&](HWND dialog) {
                               EXPECT_EQ(PaperEntryTexts, entries);
                               EXPECT_EQ(selection(dialog, IDC_GAMMA), 0);
                             }),
                             cancel()}));
    const std::vector<std::wstring> texts = errors();
    ASSERT_EQ(texts.size(), boxes + 1);
    EXPECT_EQ(texts.back(), c.message);
    EXPECT_EQ(settings_text(), ReferenceSettingsText());
  }
}

TEST_F(CustomSettingsImportExportTest, ImportTakesTheValidatedFileIntoTheDialogAtOnce) {
  // Bidirectional starts checked; the imported entry's second value is 0, so the check box must
  // clear once the file is taken in.
  store(Custom_Data_Key::BothSideProcess_720, 1);
  // paper01 at 720 dpi is the fixture's paper; text the validation lets pass stays as it is.
  const std::string imported =
      WithEntry(ReferenceSettingsText(), "dpi720", 1, EntryValueText({2, 0, 10, 20, 30, 1, 2, 6, 3, 1})) +
      "<!-- kept -->\n";
  // The name is in capitals, so the name check ignores letter case.
  elsewhere.write("folder/ZARVO9R.PX_", imported);
  mfc_stub::queue_file_dialog_answer(elsewhere.wide("folder/ZARVO9R.PX_"));
  // Cancel in the detail dialog hands nothing back, so OK later writes the imported values
  // unchanged.
  mfc_stub::queue_actions(kDetailSettingTemplate, {inspect([](HWND detail) {
                                                     EXPECT_EQ(selection(detail, IDC_DETAIL_CUT), 2);
                                                     EXPECT_EQ(selection(detail, IDC_DETAIL_PLATEN), 3);
                                                     EXPECT_EQ(selection(detail, IDC_DETAIL_EJECT), 1);
                                                   }),
                                                   cancel()});

  EXPECT_TRUE(run_dialog({inspect([](HWND dialog) {
                            EXPECT_EQ(selection(dialog, IDC_GAMMA), 0);
                            EXPECT_TRUE(checked(dialog, IDC_BIDIRECTIONAL));
                          }),
                          click(IDC_IMPORT), inspect([&](HWND dialog) {
                            EXPECT_EQ(selection(dialog, IDC_GAMMA), 2);
                            EXPECT_FALSE(checked(dialog, IDC_BIDIRECTIONAL));
                            // The imported text, trailing comment included, replaces the
                            // definition file before OK, at the moment of import.
                            EXPECT_EQ(settings_text(), imported);
                          }),
                          click(IDC_PAPER_CONFIG), ok()}));

  EXPECT_TRUE(errors().empty());
  const std::vector<mfc_stub::File_Dialog_Record> dialogs = mfc_stub::file_dialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_TRUE(dialogs[0].open);
  EXPECT_EQ(dialogs[0].defaultExtension, L"px_");
  EXPECT_EQ(dialogs[0].fileName, L"*.px_");
  // An open dialog requires the file to exist and does not ask about overwriting, which is the
  // reverse of the export flags.
  EXPECT_EQ(dialogs[0].flags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST),
            OFN_HIDEREADONLY | OFN_FILEMUSTEXIST);
  EXPECT_EQ(dialogs[0].filter, L"Advanced Definitions (zarvo9r.px_)|*.px_||");
  EXPECT_EQ(dialogs[0].initialFolder, L"c:\\");
  EXPECT_EQ(dialogs[0].title, L"Select Advanced Definitions File to Import");
  // OK wrote the imported paper's values.
  EXPECT_EQ(stored(Custom_Data_Key::GammaMode_720), 2);
  EXPECT_EQ(stored(Custom_Data_Key::BothSideProcess_720), 0);
  EXPECT_EQ(stored(Custom_Data_Key::InkDensity_720), 10);
  EXPECT_EQ(stored(Custom_Data_Key::PathDelayTime_720), 20);
  EXPECT_EQ(stored(Custom_Data_Key::FeedOffset_720), 30);
  EXPECT_EQ(stored(Custom_Data_Key::VacuumIndex_720), 1);
  EXPECT_EQ(stored(Custom_Data_Key::CutAdjustMode_720), 2);
  EXPECT_EQ(stored(Custom_Data_Key::PaperThick_720), 6);
  EXPECT_EQ(stored(Custom_Data_Key::PlatenGapMode_720), 3);
  EXPECT_EQ(stored(Custom_Data_Key::EjectRollerMode_720), 1);
}

TEST_F(CustomSettingsImportExportTest, AnImportThatCannotReplaceTheFileIsToldAndStillShown) {
  write_settings(ReferenceSettingsText());
  elsewhere.write("zarvo9r.px_",
                  WithEntry(ReferenceSettingsText(), "dpi720", 1, EntryValueText({2, 1, 0, 0, 0, 0, 0, 1, 0, 0})));
  mfc_stub::queue_file_dialog_answer(elsewhere.wide("zarvo9r.px_"));
  // The failure is set on MoveFileExW for the name "zarvo9r.px_.new" and stays in force until the
  // test ends.
  test_state::Failure failure(win32_stub::kMoveFileExW, test_state::from_then_on(1, 0, L"zarvo9r.px_.new"));

  EXPECT_FALSE(run_dialog(
      {click(IDC_IMPORT), inspect([](HWND dialog) { EXPECT_EQ(selection(dialog, IDC_GAMMA), 2); }), cancel()}));

  EXPECT_EQ(errors(), std::vector<std::wstring>{kImportCopyFailed});
  EXPECT_EQ(settings_text(), ReferenceSettingsText());
}

}  // namespace

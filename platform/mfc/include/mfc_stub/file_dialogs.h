// Test state of the class library's file dialogs: the answers that the next dialogs give, and the
// dialogs shown. test_state::reset() forgets both.
#pragma once

#include <afxwin.h>
#include <test_state/test_state.h>

#include <optional>
#include <string>
#include <vector>

namespace mfc_stub {

// Queues what the next file dialog answers: a full path (IDOK; the user chose that file) or
// nullopt (IDCANCEL). Answers are used first queued, first used; with none queued a dialog answers
// IDCANCEL.
MFC_API void queue_file_dialog_answer(std::optional<std::wstring> path);

// A file dialog as DoModal showed it, read from its m_ofn at that moment.
struct File_Dialog_Record {
  bool open;                      // an open dialog; false: a save dialog
  std::wstring defaultExtension;  // lpstrDefExt, empty for null
  std::wstring fileName;          // the initial name in lpstrFile
  DWORD flags;                    // Flags as the dialog was shown with them
  std::wstring filter;            // lpstrFilter in the constructor's form: "Text (*.txt)|*.txt||"
  std::wstring initialFolder;     // lpstrInitialDir, empty for null
  std::wstring title;             // lpstrTitle, empty for null
  bool vistaStyle;
  INT_PTR result;                 // IDOK or IDCANCEL
  std::wstring path;              // the path answered with IDOK, else empty
  bool answered;                  // false when nothing was queued (the dialog answered IDCANCEL)
};

// The file dialogs shown, in order.
MFC_API std::vector<File_Dialog_Record> file_dialogs();

}  // namespace mfc_stub

// What CFileDialog takes from and gives to its test state (mfc_stub/file_dialogs.h).
#pragma once

#include <mfc_stub/file_dialogs.h>

namespace mfc_file_dialogs {

// The next queued answer, used up: a path or a cancel; none when nothing is queued.
std::optional<std::optional<std::wstring>> next_answer();
void record(mfc_stub::File_Dialog_Record dialog);

}  // namespace mfc_file_dialogs

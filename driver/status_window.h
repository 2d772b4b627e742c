// The status window "Print Spool Status" that the page job shows while the print module runs: its
// process-wide state, its dialog procedure and the steps of the page job and the copy replay.
#pragma once

#include <windows.h>

#include <cstdint>

// The process-wide state of the window. The handles are null while no window is open: closing and a
// failed creation clear them, so that no later step can reach a window of another job.
extern HWND status_window;         // set by SpoolStatusDlgProc
extern HINSTANCE status_instance;  // the module the progress bars are made with (the resource library)
extern HWND page_bar;
extern int32_t page_bar_range;
extern HWND copies_bar;
extern int32_t copies_bar_range;  // 0: the window gets no copies bar

// The dialog procedure of the window: remembers the window at every message and makes the bars on
// WM_INITDIALOG (answers 1); answers 0 for every other message.
INT_PTR CALLBACK SpoolStatusDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// What the page job keeps of the window's progress between its steps.
struct Status_Progress {
  int32_t copies = 1;
  float step_threshold = 0.0f;  // page height × copies / 100: rows (or chunks) per copies-bar step
  float row_counter = 0.0f;
};

// Opens the window from the resource library's template, owned by the active window: 117 when no
// draw hook ran on the page (no current driver), else 116 when the output path names a file and 112
// when it does not. The page bar spans `page_height` rows (a 16-bit range, so taken modulo 65536);
// from 2 copies on a copies bar of 100 steps takes its first step at once. No window opens when the
// template cannot be loaded; the later steps then do nothing to any window.
Status_Progress status_window_open(int64_t page_height, int32_t copies, bool output_names_file);
// One row of the page (or one chunk of a replayed copy): the page bar steps; the copies bar steps
// each time the counter reaches the threshold.
void status_window_row_step(Status_Progress& progress);
// At the start of a replayed copy: the page bar spans chunks 0 to `last_chunk` from position 0, and
// the counter restarts.
void status_window_reset_page_bar(Status_Progress& progress, int32_t last_chunk);
// Destroys the window and its bars and clears the handles; harmless when no window is open.
void status_window_close();

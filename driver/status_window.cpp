// The status window: its state, dialog procedure, opening, progress and closing.
#include "driver/status_window.h"

#include <commctrl.h>

#include <cwchar>

#include "driver/current_driver.h"
#include "frame/mfcdll1_app.h"

HWND status_window = nullptr;
HINSTANCE status_instance = nullptr;
HWND page_bar = nullptr;
int32_t page_bar_range = 0;
HWND copies_bar = nullptr;
int32_t copies_bar_range = 0;

namespace {

// Dialog templates of the resource library, by where the page goes.
constexpr int kPrinterTemplate = 112;
constexpr int kFileTemplate = 116;
constexpr int kNothingDrawnTemplate = 117;

constexpr int kUpperLabel = 1041;
constexpr int kLowerLabel = 1042;

// Texts of this build.
constexpr wchar_t kCopiesCaption[] = L"Print Spool Status (%d Copies)";
constexpr wchar_t kCurrentPage[] = L"Current Page";

// Where the bars sit, in pixels: the upper one under the upper label, the lower one under the lower.
constexpr int kBarX = 15;
constexpr int kUpperBarY = 25;
constexpr int kLowerBarY = 75;
constexpr int kBarWidth = 300;
constexpr int kBarHeight = 20;

// A bar of range 0 to `range` (handed over as 16 bits) and step 1 in the status window.
HWND make_bar(HWND window, int y, int32_t range) {
  const HWND bar = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE | WS_BORDER, kBarX, y, kBarWidth,
                                   kBarHeight, window, nullptr, status_instance, nullptr);
  SendMessageW(bar, PBM_SETRANGE, 0, MAKELPARAM(0, range));
  SendMessageW(bar, PBM_SETSTEP, 1, 0);
  return bar;
}

void clear_handles() {
  status_window = nullptr;
  page_bar = nullptr;
  copies_bar = nullptr;
}

}  // namespace

INT_PTR CALLBACK SpoolStatusDlgProc(HWND window, UINT message, WPARAM, LPARAM) {
  status_window = window;
  if (message != WM_INITDIALOG) return 0;
  if (copies_bar_range != 0) {
    copies_bar = make_bar(window, kUpperBarY, copies_bar_range);
    page_bar = make_bar(window, kLowerBarY, page_bar_range);
  } else {
    page_bar = make_bar(window, kUpperBarY, page_bar_range);
  }
  return 1;
}

Status_Progress status_window_open(int64_t page_height, int32_t copies, bool output_names_file) {
  status_instance = GetResourceDll();
  const HWND owner = GetActiveWindow();
  copies_bar_range = copies >= 2 ? 100 : 0;
  page_bar_range = static_cast<int32_t>(page_height);
  Status_Progress progress;
  progress.copies = copies;
  progress.step_threshold = static_cast<float>(page_height) * static_cast<float>(copies) / 100.0f;

  const int dialog = current_driver == nullptr ? kNothingDrawnTemplate
                     : output_names_file       ? kFileTemplate
                                               : kPrinterTemplate;
  if (CreateDialogParamW(status_instance, MAKEINTRESOURCEW(dialog), owner, SpoolStatusDlgProc, 0) == nullptr) {
    clear_handles();
    return progress;
  }
  if (copies >= 2) {
    wchar_t caption[64];
    std::swprintf(caption, sizeof caption / sizeof caption[0], kCopiesCaption, copies);
    SetWindowTextW(status_window, caption);
  } else {
    SetDlgItemTextW(status_window, kUpperLabel, kCurrentPage);
    SetDlgItemTextW(status_window, kLowerLabel, L"");
  }
  if (copies_bar != nullptr) SendMessageW(copies_bar, PBM_STEPIT, 0, 0);
  // The host's message loop does not run until the job ends: paint the window now.
  UpdateWindow(status_window);
  return progress;
}

void status_window_row_step(Status_Progress& progress) {
  SendMessageW(page_bar, PBM_STEPIT, 0, 0);
  progress.row_counter = static_cast<float>(static_cast<double>(progress.row_counter) + 1.0);
  if (progress.row_counter >= progress.step_threshold) {
    progress.row_counter = 0.0f;
    if (progress.copies >= 2) SendMessageW(copies_bar, PBM_STEPIT, 0, 0);
  }
}

void status_window_reset_page_bar(Status_Progress& progress, int32_t last_chunk) {
  SendMessageW(page_bar, PBM_SETRANGE, 0, MAKELPARAM(0, last_chunk));
  SendMessageW(page_bar, PBM_SETSTEP, 1, 0);
  SendMessageW(page_bar, PBM_SETPOS, 0, 0);
  progress.row_counter = 0.0f;
}

void status_window_close() {
  if (status_window != nullptr) DestroyWindow(status_window);
  clear_handles();
}

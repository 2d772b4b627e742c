// The "Paper Config..." button of the custom-properties dialog: runs the paper-configuration
// dialog on the current paper.
#include <afxwin.h>

#include "properties/dlg_custom_settings.h"
#include "properties/dlg_detail_setting.h"
#include "properties/export_allowed.h"
#include "properties/paper_slot.h"

// DetailSettings already holds the current paper's values; the dialog's OK replaces them, which
// leaves the file on disk behind what the dialog shows, so export is refused until OK here.
void CDlgCustomSettings::OnPaperConfig() {
  CDlgDetailSetting dialog(nullptr);
  PaperSlot = ComputePaperSlot(CurrentPaperIndex(), m_resolution_x, m_ink_set);
  if (dialog.DoModal() == IDOK) ExportAllowed = 0;
}

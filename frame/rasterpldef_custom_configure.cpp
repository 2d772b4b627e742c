// The definition's custom-properties entry: runs the custom-properties dialog over the host's
// window and tells the host whether the configuration changed.
#include <afxwin.h>
#include <morvaconf/kt_spmem_pool.h>

#include "frame/rasterpldef.h"
#include "properties/dlg_custom_settings.h"

bool KT_RASTER_Plotter_Definition::CustomConfigure(HWND parent) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  // One more holder for the length of the dialog: a host that holds the definition without a smart
  // pointer must not lose it when the dialog lets its own holder go. It is dropped without
  // deleting, and only after the dialog's holder is gone.
  const void* const self = dynamic_cast<const void*>(this);
  SPMP()->add_reference(self);
  bool changed = false;
  {
    CWnd parent_window;
    parent_window.Attach(parent);
    CDlgCustomSettings dialog(KT_Smart_Pointer<KT_Plotter_Definition>(this), &parent_window);
    changed = dialog.DoModal() == IDOK;
    parent_window.Detach();
  }
  SPMP()->remove_reference(self);
  return changed;
}

// RASTER_DRC_Caps_Loader: the plug-in's capabilities loader, which fills a definition's
// capabilities through the host's DRC loader and then makes one setting of its own on the output
// (IO) capabilities.
#pragma once

#include <morvaconf/kt_plotter_definition.h>
#include <morvamdlx/pm_drc_caps_loader.h>

#include "frame/plugin_export.h"

class RASTER_DRC_Caps_Loader : public PM_DRC_Caps_Loader {
 public:
  // Reports to `error_handler` / nowhere, as the host's loader does.
  LX9R_EXPORT explicit RASTER_DRC_Caps_Loader(KT_Smart_Pointer<KT_Error_Handler> error_handler);
  LX9R_EXPORT RASTER_DRC_Caps_Loader();
  ~RASTER_DRC_Caps_Loader() override;

  // The host's load; when it succeeded, the IO capabilities of the definition's plotter
  // capabilities get the setting (5, 4) (nothing when the definition lacks either). Answers the
  // host's result and throws nothing of its own.
  LX9R_EXPORT bool Load(KT_Smart_Pointer<KT_Plotter_Definition> definition, Load_Policy policy) override;
};

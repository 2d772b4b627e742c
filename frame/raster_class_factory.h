// KT_RASTER_Plotter_Class_Factory: the plug-in's class factory, which the host constructs through
// the export table; it makes the plug-in's definition, capabilities, configuration and loader and
// leaves every other object to the host's standard factory.
#pragma once

#include <morvaconf/kt_plotter_class_factory.h>

#include "frame/plugin_export.h"

class KT_RASTER_Plotter_Class_Factory : public KT_Std_Plotter_Class_Factory {
 public:
  LX9R_EXPORT KT_RASTER_Plotter_Class_Factory();
  LX9R_EXPORT ~KT_RASTER_Plotter_Class_Factory() override;

  // Each answers a new object that the caller owns, or null when its memory cannot be allocated.
  // A failure record thrown by the object's constructor reaches the caller, the memory freed.

  // A RASTER_DRC_Caps_Loader reporting to `error_handler`.
  LX9R_EXPORT KT_Caps_Loader* KD_Create_Caps_Loader(KT_Smart_Pointer<KT_Error_Handler> error_handler) const override;
  // A KT_RASTER_Plotter_Capabilities / KT_RASTER_Plotter_Configuration; the texts are not read.
  LX9R_EXPORT KT_Plotter_Capabilities* KD_Create_Plotter_Capabilities(const wchar_t* maker, const wchar_t* family,
                                                                      const wchar_t* model) const override;
  LX9R_EXPORT KT_Plotter_Configuration* KD_Create_Plotter_Configuration(const wchar_t* maker, const wchar_t* family,
                                                                        const wchar_t* model) const override;
  // A KT_RASTER_Plotter_Definition reporting to `error_handler`.
  LX9R_EXPORT KT_Plotter_Definition* KD_Create_Plotter_Definition(
      KT_Smart_Pointer<KT_Error_Handler> error_handler) const override;
};

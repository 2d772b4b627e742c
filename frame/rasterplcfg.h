// KT_RASTER_Plotter_Configuration: the plug-in's plotter configuration, which starts with empty
// parts made by the host's standard factory.
#pragma once

#include <morvaconf/kt_plotter_configuration.h>

class KT_RASTER_Plotter_Configuration : public KT_Std_Plotter_Configuration {
 public:
  // Installs an empty part of each kind (media, IO, pen, resolution/colour/memory, init/term,
  // custom). Throws KT_Error 100 when the temporary factory (origin "rasterplcfg", ".\rasterplcfg"
  // in host-10 builds, item "pCF") or a part (origin
  // "KT_RASTER_Plotter_Configuration::KT_RASTER_Plotter_Configuration", item "pMediaCfg"...
  // "pCustomCfg") cannot be made; a record thrown by a setter gains that name in its trace.
  // Nothing made so far survives a failure.
  KT_RASTER_Plotter_Configuration();
  ~KT_RASTER_Plotter_Configuration() override;
};

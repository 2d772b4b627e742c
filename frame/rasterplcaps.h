// KT_RASTER_Plotter_Capabilities: the plug-in's plotter capabilities, which start with empty parts
// made by the host's standard factory; the capabilities loader fills them later.
#pragma once

#include <morvaconf/kt_plotter_capabilities.h>

class KT_RASTER_Plotter_Capabilities : public KT_Std_Plotter_Capabilities {
 public:
  // Installs an empty part of each kind (media, IO, pen, raster, linetype, resolution/colour/memory,
  // init/term, custom). Throws KT_Error 100 when the temporary factory or a part cannot be made
  // (origin "KT_RASTER_Plotter_Capabilities::KT_RASTER_Plotter_Capabilities", item "pCF" or the
  // part's "pMediaCaps"..."pCustomCaps"); a record thrown by a setter gains that name in its trace.
  // Nothing made so far survives a failure.
  KT_RASTER_Plotter_Capabilities();
  ~KT_RASTER_Plotter_Capabilities() override;
};

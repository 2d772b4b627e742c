// The parts of the own definition's configuration that the job settings and blocks read.
#pragma once

#include <morvaconf/kt_plotter_definition.h>

// The media configuration of `definition`'s plotter configuration. Throws KT_Error 101 (`origin`,
// a static text, and item "raster") when `definition` is null or a part on the way is missing.
KT_Smart_Pointer<KT_Media_Configuration> required_media_configuration(const KT_Plotter_Definition* definition,
                                                                      const wchar_t* origin);

// The current settings of `definition`'s resolution/colour/memory configuration; throws as above.
KT_Smart_Pointer<KT_ResColorMem_Settings> required_color_settings(const KT_Plotter_Definition* definition,
                                                                  const wchar_t* origin);

// The parts that carry nothing: their destructors, which anchor their class data here.
#include "morvaconf/kt_plain_settings.h"

KT_Pen_Capabilities::~KT_Pen_Capabilities() = default;
KT_Raster_Capabilities::~KT_Raster_Capabilities() = default;
KT_Linetype_Capabilities::~KT_Linetype_Capabilities() = default;
KT_InitTerm_Capabilities::~KT_InitTerm_Capabilities() = default;
KT_Pen_Configuration::~KT_Pen_Configuration() = default;
KT_InitTerm_Configuration::~KT_InitTerm_Configuration() = default;

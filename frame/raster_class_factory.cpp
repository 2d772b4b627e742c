// The plug-in's class factory: its own four kinds of objects, allocated with the host's allocator.
#include "frame/raster_class_factory.h"

#include "frame/raster_caps_loader.h"
#include "frame/rasterplcaps.h"
#include "frame/rasterplcfg.h"
#include "frame/rasterpldef.h"

KT_RASTER_Plotter_Class_Factory::KT_RASTER_Plotter_Class_Factory() = default;

KT_RASTER_Plotter_Class_Factory::~KT_RASTER_Plotter_Class_Factory() = default;

// KT_Object::operator new answers null when memory runs out, so each new-expression below answers
// null then without running the constructor, and frees the memory when the constructor throws.

KT_Caps_Loader* KT_RASTER_Plotter_Class_Factory::KD_Create_Caps_Loader(
    KT_Smart_Pointer<KT_Error_Handler> error_handler) const {
  return new RASTER_DRC_Caps_Loader(error_handler);
}

KT_Plotter_Capabilities* KT_RASTER_Plotter_Class_Factory::KD_Create_Plotter_Capabilities(const wchar_t*, const wchar_t*,
                                                                                         const wchar_t*) const {
  return new KT_RASTER_Plotter_Capabilities;
}

KT_Plotter_Configuration* KT_RASTER_Plotter_Class_Factory::KD_Create_Plotter_Configuration(const wchar_t*,
                                                                                           const wchar_t*,
                                                                                           const wchar_t*) const {
  return new KT_RASTER_Plotter_Configuration;
}

KT_Plotter_Definition* KT_RASTER_Plotter_Class_Factory::KD_Create_Plotter_Definition(
    KT_Smart_Pointer<KT_Error_Handler> error_handler) const {
  return new KT_RASTER_Plotter_Definition(error_handler);
}

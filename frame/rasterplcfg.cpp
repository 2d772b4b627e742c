// The plug-in's plotter configuration: empty parts from a temporary factory of the plug-in's own.
#include "frame/rasterplcfg.h"

#include "frame/model_failure.h"
#include "frame/owning_pointer.h"
#include "frame/raster_class_factory.h"

namespace {
// The origin of every part's record and the trace entry added to a setter's record; only a missing
// factory names the source instead.
constexpr const wchar_t* kOrigin = L"KT_RASTER_Plotter_Configuration::KT_RASTER_Plotter_Configuration";

// Binds the origin and the source so that each part below needs only its item name.
template <class Part>
Part* required(Part* part, const wchar_t* item) {
  return RequiredPart(part, kOrigin, item, Source::rasterplcfg);
}
}  // namespace

// Makes six parts, with no raster or linetype part. Each is tested as soon as it is made, so a
// null throws KT_Error 100 before the next one is created. The holders delete the parts in reverse
// order and the factory last, whether the constructor returns or throws.
KT_RASTER_Plotter_Configuration::KT_RASTER_Plotter_Configuration() {
  // As the capabilities do, except that a missing factory names the source as its origin.
  Owning_Pointer<KT_RASTER_Plotter_Class_Factory> factory(
      RequiredPart(new KT_RASTER_Plotter_Class_Factory, SourceOrigin(Source::rasterplcfg), L"pCF", Source::rasterplcfg));
  // These create calls come from the standard factory that the plug-in's factory inherits; a null
  // answer throws with the part's item, such as "pMediaCfg".
  Owning_Pointer<KT_Media_Configuration> media(required(factory->KD_Create_Media_Configuration(), L"pMediaCfg"));
  Owning_Pointer<KT_Plotter_IO_Configuration> io(required(factory->KD_Create_Plotter_IO_Configuration(), L"pIOCfg"));
  Owning_Pointer<KT_Pen_Configuration> pen(required(factory->KD_Create_Pen_Configuration(), L"pPhysPenCfg"));
  Owning_Pointer<KT_ResColorMem_Configuration> rcm(
      required(factory->KD_Create_ResColorMem_Configuration(), L"pRCMCfg"));
  Owning_Pointer<KT_InitTerm_Configuration> init_term(
      required(factory->KD_Create_InitTerm_Configuration(), L"pInitTermCfg"));
  Owning_Pointer<KT_Custom_Configurations> custom(
      required(factory->KD_Create_Custom_Configurations(), L"pCustomCfg"));

  // The setters take copies of the parts, so the holders still delete the originals once this
  // block ends.
  try {
    set_media_configuration(media.get());
    set_io_configuration(io.get());
    set_phys_pen_configuration(pen.get());
    set_res_color_mem_configuration(rcm.get());
    set_init_term_configuration(init_term.get());
    set_custom_configuration(custom.get());
  } catch (KT_Exception& record) {
    record.add_trace(kOrigin);
    throw;
  }
}

KT_RASTER_Plotter_Configuration::~KT_RASTER_Plotter_Configuration() = default;

// The plug-in's plotter capabilities: empty parts from a temporary factory of the plug-in's own.
#include "frame/rasterplcaps.h"

#include "frame/model_failure.h"
#include "frame/owning_pointer.h"
#include "frame/raster_class_factory.h"

namespace {
constexpr const wchar_t* kOrigin = L"KT_RASTER_Plotter_Capabilities::KT_RASTER_Plotter_Capabilities";

template <class Part>
Part* required(Part* part, const wchar_t* item) {
  return RequiredPart(part, kOrigin, item, Source::rasterplcaps);
}
}  // namespace

KT_RASTER_Plotter_Capabilities::KT_RASTER_Plotter_Capabilities() {
  // Each part is tested as soon as it is made; the holders delete them in reverse order, the
  // factory last, once the setters have taken their copies (or on a failure).
  Owning_Pointer<KT_RASTER_Plotter_Class_Factory> factory(required(new KT_RASTER_Plotter_Class_Factory, L"pCF"));
  Owning_Pointer<KT_Media_Capabilities> media(required(factory->KD_Create_Media_Capabilities(), L"pMediaCaps"));
  Owning_Pointer<KT_Plotter_IO_Capabilities> io(required(factory->KD_Create_Plotter_IO_Capabilities(), L"pIOCaps"));
  Owning_Pointer<KT_Pen_Capabilities> pen(required(factory->KD_Create_Pen_Capabilities(), L"pPhysPenCaps"));
  Owning_Pointer<KT_Raster_Capabilities> raster(required(factory->KD_Create_Raster_Capabilities(), L"pRasterCaps"));
  Owning_Pointer<KT_Linetype_Capabilities> linetype(
      required(factory->KD_Create_Linetype_Capabilities(), L"pLinetypeCaps"));
  Owning_Pointer<KT_ResColorMem_Capabilities> rcm(
      required(factory->KD_Create_ResColorMem_Capabilities(), L"pRCMCaps"));
  Owning_Pointer<KT_InitTerm_Capabilities> init_term(
      required(factory->KD_Create_InitTerm_Capabilities(), L"pInitTermCaps"));
  Owning_Pointer<KT_Custom_Capabilities> custom(required(factory->KD_Create_Custom_Capabilities(), L"pCustomCaps"));

  try {
    set_media_capabilities(media.get());
    set_io_capabilities(io.get());
    set_phys_pen_capabilities(pen.get());
    set_raster_capabilities(raster.get());
    set_linetype_capabilities(linetype.get());
    set_res_color_mem_capabilities(rcm.get());
    set_init_term_capabilities(init_term.get());
    set_custom_capabilities(custom.get());
  } catch (KT_Exception& record) {
    record.add_trace(kOrigin);
    throw;
  }
}

KT_RASTER_Plotter_Capabilities::~KT_RASTER_Plotter_Capabilities() = default;

// The plug-in's plotter definition: construction, capabilities, configuration, shoebox and the
// operations that the host asks of it.
#include "frame/rasterpldef.h"

#include <new>

#include "common/help_file.h"
#include "frame/model_failure.h"
#include "frame/owning_pointer.h"
#include "frame/raster_class_factory.h"
#include "frame/rasterplcaps.h"

namespace {
// SourceOrigin answers the same static text on every call, so records that keep this pointer stay
// valid.
const wchar_t* origin() { return SourceOrigin(Source::rasterpldef); }
}  // namespace

KT_RASTER_Plotter_Definition::KT_RASTER_Plotter_Definition(KT_Smart_Pointer<KT_Error_Handler> error_handler)
    : KT_Std_Plotter_Definition(error_handler) {
  m_cf = new KT_RASTER_Plotter_Class_Factory;
  // This test comes before every init step because initShoebox calls m_cf without testing it.
  if (m_cf == nullptr) ThrowModelError(kMessageMemoryAllocation, origin(), L"m_cf", Source::rasterpldef);
  // The order is fixed: the meta capabilities first, then the capabilities and the configuration,
  // then the shoebox. A throw at any step skips all later steps.
  initMetaCaps();
  initPlotterCaps();
  initPlotterConfig();
  initShoebox();
}

KT_RASTER_Plotter_Definition::~KT_RASTER_Plotter_Definition() = default;

void KT_RASTER_Plotter_Definition::initPlotterCaps() {
  set_plotter_capabilities(
      RequiredPart(new KT_RASTER_Plotter_Capabilities, origin(), L"plotter_caps", Source::rasterpldef));
}

void KT_RASTER_Plotter_Definition::initPlotterConfig() {
  // initPlotterConfig is public, so it tests m_cf again rather than relying on the constructor.
  // The factory ignores the three empty texts.
  if (m_cf == nullptr) ThrowModelError(kMessageMemoryAllocation, origin(), L"pCF", Source::rasterpldef);
  set_plotter_configuration(RequiredPart(m_cf->KD_Create_Plotter_Configuration(L"", L"", L""), origin(),
                                         L"plotter_config", Source::rasterpldef));
}

void KT_RASTER_Plotter_Definition::initShoebox() {
  // set_shoebox keeps its own copy, so both temporaries go when this returns or throws: the
  // shoebox first, then the Trelcad shoebox.
  Owning_Pointer<KT_Trelcad_Shoebox> trelcad(
      RequiredPart(m_cf->KD_Create_Trelcad_Shoebox(), origin(), L"trelcad_shoebox", Source::rasterpldef));
  trelcad->set_output_path(L"c:\\");
  Owning_Pointer<KT_Shoebox> shoebox(
      RequiredPart(m_cf->KD_Create_Shoebox(), origin(), L"shoebox", Source::rasterpldef));
  shoebox->set_application_shoebox(trelcad.get());
  set_shoebox(shoebox.get());
}

bool KT_RASTER_Plotter_Definition::Custom_Config_UI_Available() { return true; }

bool KT_RASTER_Plotter_Definition::get_driver_hints_helpfile(KT_String& file, KT_String& page) {
  file = kHelpFileName;
  page = L"html/menu01";
  return true;
}

// Follows two chains, capabilities to their resolution/colour/memory part and configuration to its
// part. The configuration's current index picks the capability entry. Any null link answers false
// before the palette is touched.
bool KT_RASTER_Plotter_Definition::get_true_device_colors(KT_Smart_Pointer<KT_Palette> palette) const {
  if (palette == nullptr) return false;
  const KT_Smart_Pointer<KT_Plotter_Capabilities> capabilities = get_plotter_capabilities();
  if (capabilities == nullptr) return false;
  const KT_Smart_Pointer<KT_ResColorMem_Capabilities> entries = capabilities->get_res_color_mem_capabilities();
  if (entries == nullptr) return false;
  const KT_Smart_Pointer<KT_Plotter_Configuration> configuration = get_plotter_configuration();
  if (configuration == nullptr) return false;
  const KT_Smart_Pointer<KT_ResColorMem_Configuration> choice = configuration->get_res_color_mem_configuration();
  if (choice == nullptr) return false;
  // For current index 2, entry 2 of the capabilities' list is checked; any colour system other
  // than COLOR_BITONAL answers false.
  const KT_Smart_Pointer<KT_ResColorMem> entry = entries->get_entry(choice->get_current_index());
  if (entry == nullptr || entry->get_color_system() != KT_ResColorMem::COLOR_BITONAL) return false;
  try {
    // Builds black from zero colour components and a last component of 255, the opaque value that
    // the header describes.
    palette->set_entry(0, KT_Color(0, 0, 0, 255));
  } catch (const std::bad_alloc&) {
    return false;  // the shared entries could not be copied; the palette is as it was
  }
  return true;
}

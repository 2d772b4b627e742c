// set_plotter_definition: the device's own copy of the host's definition and the settings read
// from it.
#include <morvaconf/kt_custom_config.h>

#include "driver/device_failure.h"
#include "driver/module_folder.h"
#include "driver/raster.h"
#include "frame/owning_pointer.h"
#include "frame/rasterpldef.h"

namespace {

// The origin the host's records of this operation have always carried.
constexpr const wchar_t* kOrigin = L"RASTER_Driver::set_error_handler";

// An owned copy of the part that `holder` holds; empty when there is none or it yields no copy.
template <class Part>
Part* copy_of(const KT_Smart_Pointer<Part>& holder) {
  return holder.get() != nullptr ? holder->clone() : nullptr;
}

}  // namespace

void RASTER_Driver::set_plotter_definition(KT_Plotter_Definition* definition) {
  delete m_plotter_definition;
  m_plotter_definition = nullptr;
  KT_Plotter_Definition* own = new KT_RASTER_Plotter_Definition(m_error_handler);
  if (own == nullptr) ThrowDeviceNullPointer(kOrigin);
  m_plotter_definition = own;

  if (definition == nullptr) ThrowDeviceNullPointer(kOrigin);
  // Copies made before a later one fails are freed with the holders.
  Owning_Pointer<KT_Meta_Capabilities> meta(copy_of(definition->get_meta_capabilities()));
  Owning_Pointer<KT_Plotter_Capabilities> capabilities(copy_of(definition->get_plotter_capabilities()));
  Owning_Pointer<KT_Plotter_Configuration> configuration(copy_of(definition->get_plotter_configuration()));
  if (meta.get() == nullptr || capabilities.get() == nullptr || configuration.get() == nullptr) {
    ThrowDeviceNullPointer(kOrigin);
  }
  own->set_meta_capabilities(meta.release());
  own->set_plotter_capabilities(capabilities.release());
  own->set_plotter_configuration(configuration.release());
  own->set_shoebox(definition->get_shoebox().get());

  read_settings();
  // A program path that gives no folder leaves it empty: the page start then reports the print
  // module as not installed.
  rebuild_driver_module_folder();
  if (m_plotter_io.get() == nullptr) ThrowDeviceNullPointer(kOrigin);
  m_plotter_io->set_definition(own);
  spd_initialize_palette();
}

void RASTER_Driver::read_settings() {
  // A configuration without custom configurations holds none of the keys.
  const KT_Smart_Pointer<KT_Plotter_Configuration> configuration = m_plotter_definition->get_plotter_configuration();
  const KT_Smart_Pointer<KT_Custom_Configurations> custom =
      configuration.get() != nullptr ? configuration->get_custom_configuration() : nullptr;
  const KT_Custom_Configurations none;
  read_custom_settings(custom.get() != nullptr ? *custom : none, m_background_color, m_substitution, m_print_settings);
}

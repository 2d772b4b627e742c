// The plotter-output capabilities' record of their two-number settings.
#include "morvaconf/kt_plotter_io_settings.h"

KT_Plotter_IO_Capabilities::~KT_Plotter_IO_Capabilities() = default;

KT_Int_Pair KT_Plotter_IO_Capabilities::get_option(int index) const noexcept {
  if (index < 0 || index >= get_option_count()) return {};
  return m_options[static_cast<std::size_t>(index)];
}

KT_Plotter_IO_Configuration::~KT_Plotter_IO_Configuration() = default;

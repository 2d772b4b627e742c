// The plug-in's capabilities loader: the host's DRC load, then the IO setting that this printer needs.
#include "frame/raster_caps_loader.h"

namespace {
// The IO capabilities' setting made after every successful load.
constexpr int32_t kIoOption = 5;
constexpr int32_t kIoValue = 4;
}  // namespace

RASTER_DRC_Caps_Loader::RASTER_DRC_Caps_Loader(KT_Smart_Pointer<KT_Error_Handler> error_handler)
    : PM_DRC_Caps_Loader(error_handler) {}

RASTER_DRC_Caps_Loader::RASTER_DRC_Caps_Loader() = default;

RASTER_DRC_Caps_Loader::~RASTER_DRC_Caps_Loader() = default;

bool RASTER_DRC_Caps_Loader::Load(KT_Smart_Pointer<KT_Plotter_Definition> definition, Load_Policy policy) {
  const bool loaded = PM_DRC_Caps_Loader::Load(definition, policy);
  if (!loaded || definition == nullptr) return loaded;
  const KT_Smart_Pointer<KT_Plotter_Capabilities> capabilities = definition->get_plotter_capabilities();
  if (capabilities == nullptr) return loaded;
  const KT_Smart_Pointer<KT_Plotter_IO_Capabilities> io = capabilities->get_io_capabilities();
  if (io != nullptr) io->set_option(kIoOption, kIoValue);
  return loaded;
}

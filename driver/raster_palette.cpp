// spd_initialize_palette: the colour system of the selected entry, the device palette, the colour
// table and the image hook of that colour system.
#include <morva/kt_color_cube.h>

#include <algorithm>

#include "driver/colour_table.h"
#include "driver/device_failure.h"
#include "driver/raster.h"
#include "driver/rasterdraw.h"

namespace {

constexpr const wchar_t* kOrigin = L"RASTER_Driver::spd_initialize_palette";

// Entries 217 to 255 hold a grey ramp in steps of 7, cut at 255.
constexpr int kGreyRampFirst = 217;
constexpr int kGreyRampStep = 7;

// The cube of entries 1 to 216: six levels of red, green and blue.
constexpr int32_t kCubeLevels = 6;
constexpr int32_t kCubeFirstIndex = 1;

}  // namespace

// Returns null at the first missing link of definition, capabilities, configuration or entry list
// rather than throwing; spd_initialize_palette turns that null into a failure.
KT_Smart_Pointer<KT_ResColorMem> RASTER_Driver::selected_entry() const {
  if (m_plotter_definition == nullptr) return nullptr;
  const KT_Smart_Pointer<KT_Plotter_Capabilities> capabilities = m_plotter_definition->get_plotter_capabilities();
  const KT_Smart_Pointer<KT_Plotter_Configuration> configuration = m_plotter_definition->get_plotter_configuration();
  if (capabilities.get() == nullptr || configuration.get() == nullptr) return nullptr;
  const KT_Smart_Pointer<KT_ResColorMem_Capabilities> entries = capabilities->get_res_color_mem_capabilities();
  const KT_Smart_Pointer<KT_ResColorMem_Configuration> choice = configuration->get_res_color_mem_configuration();
  if (entries.get() == nullptr || choice.get() == nullptr) return nullptr;
  return entries->get_entry(choice->get_current_index());
}

void RASTER_Driver::set_background_entry() {
  const uint32_t background = m_background_color;
  // The background is read low byte first (bits 0–7, 8–15, 16–23), its top byte is dropped and the
  // fourth component is always 0xFF.
  m_palette.set_entry(0, KT_Color(static_cast<uint8_t>(background), static_cast<uint8_t>(background >> 8),
                                  static_cast<uint8_t>(background >> 16), 0xFF));
}

void RASTER_Driver::set_grey_ramp() {
  for (int index = kGreyRampFirst; index < KT_Palette_Data::kEntryCount; ++index) {
    // Index 218 gives 7 x 1 = 7; index 255 gives 7 x 38 = 266, which min cuts to 255.
    const auto grey = static_cast<uint8_t>(std::min(kGreyRampStep * (index - kGreyRampFirst), 255));
    m_palette.set_entry(index, KT_Color(grey, grey, grey, 0xFF));
  }
}

void RASTER_Driver::spd_initialize_palette() {
  // Built with 2 levels a channel; only the palette case resizes it before use.
  KT_Color_Cube cube(KT_Int_RGB(2, 2, 2), 1.0f, 0);
  const KT_Smart_Pointer<KT_ResColorMem> entry = selected_entry();
  if (entry.get() == nullptr) ThrowDeviceNullPointer(kOrigin);
  // Stored before the switch, so an unknown system still leaves m_color_system and the renderer
  // options set when the failure is thrown.
  m_color_system = entry->get_color_system();
  current_options().set_color_system(m_color_system);
  switch (m_color_system) {
    case KT_ResColorMem::COLOR_PALETTE:
      set_background_entry();
      // 6 x 6 x 6 = 216 entries from index 1 fill 1 to 216, leaving 0 for the background and 217
      // on for the grey ramp.
      cube.set_sizes(KT_Int_RGB(kCubeLevels, kCubeLevels, kCubeLevels));
      cube.validate();
      cube.set_first_index(kCubeFirstIndex);
      if (!m_palette.install(cube)) ThrowDeviceInitFailure(kOrigin, kDetailPaletteInstall);
      set_grey_ramp();
      // Only this case builds the colour table from the finished palette.
      fill_index_rgb_table(m_palette);
      m_renderer_options.set_palette(m_palette);
      bind_action(KT_ACTION_INDEX8_IMAGE, this,
                  kt_action_hook<KT_ACTION_INDEX8_IMAGE>(raster_plotter_draw_index8_image));
      break;
    // The RGB system uses no device palette.
    case KT_ResColorMem::COLOR_RGB:
      bind_action(KT_ACTION_RGB32_IMAGE, this, kt_action_hook<KT_ACTION_RGB32_IMAGE>(raster_plotter_draw_rgb32_image));
      break;
    // Bitonal pages get the background and grey ramp but no colour cube or colour table.
    case KT_ResColorMem::COLOR_BITONAL:
      set_background_entry();
      set_grey_ramp();
      m_renderer_options.set_palette(m_palette);
      bind_action(KT_ACTION_BITONAL_IMAGE, this,
                  kt_action_hook<KT_ACTION_BITONAL_IMAGE>(raster_plotter_draw_bitonal_image));
      break;
    default:
      ThrowDeviceInitFailure(kOrigin, kDetailColorSystem);
  }
}

// establish_configuration: the page's resolution, printable bounds and sizes from the selected
// media and resolution/colour/memory entry, the dot hook, the renderer options of the page and the
// active side of the per-resolution settings.
#include <cmath>
#include <cwchar>
#include <limits>

#include "driver/device_failure.h"
#include "driver/raster.h"
#include "driver/rasterdraw.h"
#include "driver/round_float_to_int.h"

namespace {

constexpr const wchar_t* kOrigin = L"RASTER_Driver::establish_configuration";

constexpr float kMillimetresPerInch = 25.4f;
// Resolution of media that is not measured in millimetres: its sizes are dots already.
constexpr int32_t kDotMediaDpi = 100;
// Above this resolution dots are drawn by the hook for fine resolutions.
constexpr int32_t kFineDotDpi = 400;

template <class Part>
const KT_Smart_Pointer<Part>& required(const KT_Smart_Pointer<Part>& part) {
  if (part.get() == nullptr) ThrowDeviceNullPointer(kOrigin);
  return part;
}

// The description whose name equals `name` (whole, case-sensitive), else the list's fallback.
KT_Smart_Pointer<KT_Media_Description> description_named(const KT_Media_Description_List& list, const wchar_t* name) {
  for (KT_Media_Description_List::iterator it(list); !it.at_end(); it.next()) {
    if (it.current() != nullptr && std::wcscmp(it.current()->get_name(), name) == 0) return it.current();
  }
  return list.fallback();
}

// The resolution's dots per inch truncated towards zero; a resolution beyond the 32-bit range
// (or no number) gives no page.
int32_t truncated_dpi(float resolution) {
  if (!(std::fabs(resolution) < 2147483648.0f)) ThrowDeviceNullPointer(kOrigin);
  return static_cast<int32_t>(resolution);
}

int32_t rounded(float value) {
  int32_t result = 0;
  round_float_to_int(&value, &result);
  return result;
}

// A page size for the renderer's window, which takes 32 bits; the page itself keeps 64.
int32_t window_extent(int64_t size) {
  if (size > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (size < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(size);
}

}  // namespace

int32_t RASTER_Driver::establish_configuration() {
  if (m_plotter_definition == nullptr) ThrowDeviceNullPointer(kOrigin);
  const KT_Smart_Pointer<KT_Plotter_Configuration> configuration =
      required(m_plotter_definition->get_plotter_configuration());
  const KT_Smart_Pointer<KT_Plotter_Capabilities> capabilities =
      required(m_plotter_definition->get_plotter_capabilities());
  const KT_Smart_Pointer<KT_Media_Configuration> media = required(configuration->get_media_configuration());
  const KT_Smart_Pointer<KT_Media_Capabilities> media_capabilities = required(capabilities->get_media_capabilities());
  const KT_Smart_Pointer<KT_Media_Size> size = required(media_capabilities->lookup_media_size(media->get_media_size_name()));
  const KT_Smart_Pointer<KT_Media_Description> description =
      required(description_named(*media_capabilities->get_media_descriptions(), size->get_name()));
  m_media_units = description->get_units();

  const KT_Smart_Pointer<KT_ResColorMem_Capabilities> entries = required(capabilities->get_res_color_mem_capabilities());
  const KT_Smart_Pointer<KT_ResColorMem_Configuration> choice = required(configuration->get_res_color_mem_configuration());
  const bool millimetres = m_media_units == KT_Media_Description::kMillimetres;
  const KT_Media_Area area = media->get_printable_area();
  if (millimetres) {
    const KT_Smart_Pointer<KT_ResColorMem> entry = required(entries->get_entry(choice->get_current_index()));
    KT_Resolution resolution;
    if (!entry->get_resolution(choice->get_resolution_index(), &resolution)) ThrowDeviceNullPointer(kOrigin);
    m_dpi = truncated_dpi(resolution.x);
    m_printable_bounds = Printable_Bounds{area.x_min / kMillimetresPerInch * resolution.x,
                                          area.x_max / kMillimetresPerInch * resolution.x,
                                          area.y_min / kMillimetresPerInch * resolution.y,
                                          area.y_max / kMillimetresPerInch * resolution.y};
  } else {
    m_dpi = kDotMediaDpi;
    m_printable_bounds = Printable_Bounds{area.x_min, area.x_max, area.y_min, area.y_max};
  }

  // The last dot of a millimetre area lies on its far edge, so one dot less is drawn across it.
  const int64_t edge = millimetres ? 1 : 0;
  const int64_t width = int64_t{rounded(m_printable_bounds.x_max)} - rounded(m_printable_bounds.x_min) - edge;
  const int64_t height = int64_t{rounded(m_printable_bounds.y_max)} - rounded(m_printable_bounds.y_min) - edge;
  m_page_width = width + 10;
  m_page_height = height + 1;
  m_band_width = width + 1;
  m_page_origin_x = 0;
  m_page_origin_y = 0;

  bind_action(KT_ACTION_DCI_DOT, this,
              kt_action_hook<KT_ACTION_DCI_DOT>(m_dpi <= kFineDotDpi ? raster_plotter_draw_dci_dot
                                                                     : raster_plotter_draw_over400dpi_dci_dot));
  current_options().set_pattern_scale(static_cast<float>(m_dpi * 0.5));
  m_plotter_options.set_fat_dots_as_squares(false);
  current_options().set_color_system(m_color_system);
  current_options().set_window_size(KT_Int_XY(window_extent(m_page_width), window_extent(m_page_height)));
  if (m_color_system == KT_ResColorMem::COLOR_BITONAL) {
    current_options().set_bitonal_format((m_background_color & 0x00FFFFFF) != 0 ? 3 : 1);
  }

  const int side = static_cast<int>(ResolutionSideOf(m_dpi));
  for (int setting = 0; setting < kPerResolutionSettingCount; ++setting) {
    m_active_settings[setting] = m_print_settings.per_resolution[side][setting];
  }
  return 0;
}

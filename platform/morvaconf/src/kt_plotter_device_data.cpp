// The host's plotter-device base: its constructor, the bounds setters and the default bodies of
// its virtual operations.
#include "morvaconf/kt_plotter_device_data.h"

KT_Plotter_Device_Data::KT_Plotter_Device_Data() noexcept = default;

KT_Plotter_Device_Data::~KT_Plotter_Device_Data() = default;

void KT_Plotter_Device_Data::set_plotter_definition(KT_Plotter_Definition* definition) {
  m_plotter_definition = definition;
}

void KT_Plotter_Device_Data::set_error_handler(KT_Smart_Pointer<KT_Error_Handler> handler) {
  m_error_handler = handler;
}

// The default body answers null.
KT_Plotter_Definition* KT_Plotter_Device_Data::get_plotter_definition() { return nullptr; }

// The default is no banding for any size or area.
KT_Banding KT_Plotter_Device_Data::get_banding_requirements(int32_t width, int32_t height, KT_Int_Rectangle area) {
  return KT_BANDING_NONE;
}

// The band itself is the banding rectangle. A null band answers false and leaves `result` as it
// was.
bool KT_Plotter_Device_Data::get_banding_rectangle(const KT_Int_Rectangle* band, KT_Int_Rectangle& result) {
  if (band == nullptr) return false;
  result = *band;
  return true;
}

bool KT_Plotter_Device_Data::is_preplot_pass() { return false; }

#if MORVA_HAS_TRANSPARENCY
bool KT_Plotter_Device_Data::can_alpha_blend() { return false; }
#endif

void KT_Plotter_Device_Data::truetype_text_info(KT_Int_Rectangle& extent, const wchar_t* text, int32_t length,
                                                const KT_Rendition* rendition) {
  // No text is measured, so the extent is an empty rectangle.
  extent = KT_Int_Rectangle{};
}

void KT_Plotter_Device_Data::set_true_bounds(int32_t x_min, int32_t x_max, int32_t y_min, int32_t y_max) {
  // The fields are filled in argument order, x bounds before y bounds.
  m_true_bounds = KT_Int_Rectangle{x_min, x_max, y_min, y_max};
}

void KT_Plotter_Device_Data::set_current_viewport_bounds(const KT_Int_Rectangle& bounds) {
  m_viewport_bounds = bounds;
}

bool KT_Plotter_Device_Data::get_tessellate_text_to_triangles() { return false; }

#if MORVA_HAS_TRANSPARENCY
// The transparency flag exists only when MORVA_HAS_TRANSPARENCY is set, and can_alpha_blend still
// answers false.
void KT_Plotter_Device_Data::set_plot_transparency(bool on) { m_plot_transparency = on; }

bool KT_Plotter_Device_Data::get_plot_transparency() { return m_plot_transparency; }
#endif

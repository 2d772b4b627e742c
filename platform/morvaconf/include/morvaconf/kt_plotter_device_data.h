// KT_Plotter_Device_Data: the host's plotter-device base over KT_Device_Data: the plotter
// definition pointer, the error handler, the plotter options and the bounds the host sets.
//
// Its virtual operations continue the slot order of KT_Device_Data: set_plotter_definition,
// set_error_handler, get_plotter_definition, get_banding_requirements, get_banding_rectangle,
// is_preplot_pass, can_alpha_blend, truetype_text_info, set_true_bounds,
// set_current_viewport_bounds, get_tessellate_text_to_triangles, set_plot_transparency,
// get_plot_transparency (without the three transparency operations in host 10.0 builds, see
// morva/host_features.h). A device class appends its own operations after these.
#pragma once

#include <cstdint>

#include "morva/host_features.h"
#include "morva/kt_device_data.h"
#include "morva/kt_geometry.h"
#include "morva/kt_rendition.h"
#include "morvaconf/kt_error_handler.h"
#include "morvaconf/kt_plotter_definition.h"
#include "morvaconf/kt_plotter_options.h"
#include "morvaconf/kt_smart_pointer.h"

// How a device wants its page drawn.
enum KT_Banding : int32_t {
  KT_BANDING_NONE = 0,  // the whole page at once
  KT_BANDING_BANDS = 1,
};

class MORVA_API KT_Plotter_Device_Data : public KT_Device_Data {
 public:
  // No definition, an empty error handler, default plotter options, zero bounds.
  KT_Plotter_Device_Data() noexcept;
  // Drops the error handler, then destroys the KT_Device_Data part. The definition pointer is not
  // owned here and is not deleted.
  ~KT_Plotter_Device_Data() override;

  // The host's default bodies:
  // Keeps `definition` as the plotter-definition pointer (not owned; null allowed).
  virtual void set_plotter_definition(KT_Plotter_Definition* definition);
  // Keeps `handler` as the error handler (empty allowed); the previous one is dropped.
  virtual void set_error_handler(KT_Smart_Pointer<KT_Error_Handler> handler);
  // Makes no definition here: answers null.
  virtual KT_Plotter_Definition* get_plotter_definition();
  // One band: answers KT_BANDING_NONE; the arguments are not read.
  virtual KT_Banding get_banding_requirements(int32_t width, int32_t height, KT_Int_Rectangle area);
  // Copies `band` into `result` and answers true; false (result untouched) for a null band.
  virtual bool get_banding_rectangle(const KT_Int_Rectangle* band, KT_Int_Rectangle& result);
  // Answers false: the host's default device has no preplot pass.
  virtual bool is_preplot_pass();
#if MORVA_HAS_TRANSPARENCY
  // Answers false.
  virtual bool can_alpha_blend();
#endif
  // Sets `extent` to the empty rectangle (all 0): the host's default measures no text. The
  // other arguments are not read.
  virtual void truetype_text_info(KT_Int_Rectangle& extent, const wchar_t* text, int32_t length,
                                  const KT_Rendition* rendition);
  // Keeps the device's true bounds in dots.
  virtual void set_true_bounds(int32_t x_min, int32_t x_max, int32_t y_min, int32_t y_max);
  // Keeps the bounds of the current viewport.
  virtual void set_current_viewport_bounds(const KT_Int_Rectangle& bounds);
  // Answers false.
  virtual bool get_tessellate_text_to_triangles();
#if MORVA_HAS_TRANSPARENCY
  // Keeps whether transparency is plotted / answers what was kept (false at first).
  virtual void set_plot_transparency(bool on);
  virtual bool get_plot_transparency();
#endif

  // Readers of what the base holds.
  KT_Plotter_Definition* plotter_definition() const noexcept { return m_plotter_definition; }
  const KT_Smart_Pointer<KT_Error_Handler>& error_handler() const noexcept { return m_error_handler; }
  const KT_Plotter_Options& plotter_options() const noexcept { return m_plotter_options; }
  const KT_Int_Rectangle& true_bounds() const noexcept { return m_true_bounds; }
  const KT_Int_Rectangle& current_viewport_bounds() const noexcept { return m_viewport_bounds; }

 protected:
  // The device's plotter definition; whoever sets it owns it.
  KT_Plotter_Definition* m_plotter_definition = nullptr;
  KT_Plotter_Options m_plotter_options;
  KT_Smart_Pointer<KT_Error_Handler> m_error_handler;

 private:
  KT_Int_Rectangle m_true_bounds;
  KT_Int_Rectangle m_viewport_bounds;
#if MORVA_HAS_TRANSPARENCY
  bool m_plot_transparency = false;
#endif
};

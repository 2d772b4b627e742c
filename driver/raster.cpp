// The device object: creation, construction and destruction, the error handler and the plotter
// output object, the definition getter and the trivial operations.
#include "driver/raster.h"

#include "driver/device_failure.h"
#include "driver/rasterdraw.h"
#include "frame/model_failure.h"
#include "frame/owning_pointer.h"
#include "frame/rasterpldef.h"

namespace {

// The window size that the renderer starts with, before the page is known.
constexpr int32_t kInitialWindowSize = 32767;

}  // namespace

KT_Plotter_Device_Data* KD_Create_Plotter_Device() { return new RASTER_Driver; }

RASTER_Driver::RASTER_Driver() {
  // These renderer options are provisional; establish_configuration overwrites them from the
  // selected media and resolution.
  m_renderer_options.set_buffer_depth(8);
  m_renderer_options.set_pixel_aspect(1.0f);
  m_renderer_options.set_window_origin(KT_Int_XY(0, 0));
  m_renderer_options.set_window_size(KT_Int_XY(kInitialWindowSize, kInitialWindowSize));
  // Switched off before the bindings below, which route the five drawing and buffer-clearing
  // actions to this device's hooks that write the page image.
  set_standard_actions(false);
  bind_action(KT_ACTION_DCI_DOT, this, kt_action_hook<KT_ACTION_DCI_DOT>(raster_plotter_draw_dci_dot));
  bind_action(KT_ACTION_DCI_POLYTRIANGLE, this,
              kt_action_hook<KT_ACTION_DCI_POLYTRIANGLE>(raster_plotter_draw_dci_polytriangle));
  bind_action(KT_ACTION_IMAGE, this, kt_action_hook<KT_ACTION_IMAGE>(raster_plotter_draw_image));
  bind_action(KT_ACTION_DCI_IMAGE, this, kt_action_hook<KT_ACTION_DCI_IMAGE>(raster_plotter_draw_dci_image));
  bind_action(KT_ACTION_CLEAR_DRAWING_BUFFER, this,
              kt_action_hook<KT_ACTION_CLEAR_DRAWING_BUFFER>(raster_plotter_clear_drawing_buffer));
}

RASTER_Driver::~RASTER_Driver() {
  delete m_plotter_definition;  // the own definition; the members and the base part follow
  // Reset after the delete so that the base part, destroyed afterwards, holds no dangling pointer.
  m_plotter_definition = nullptr;
}

int32_t RASTER_Driver::default_query() { return 0; }

KT_Renderer_Options& RASTER_Driver::renderer_options() { return m_renderer_options; }

const KT_Renderer_Options& RASTER_Driver::renderer_options() const { return m_renderer_options; }

KT_Option_Table& RASTER_Driver::option_table() { return m_option_table; }

void RASTER_Driver::update(int32_t) {}

void RASTER_Driver::empty_hook() {}

void RASTER_Driver::set_error_handler(KT_Smart_Pointer<KT_Error_Handler> handler) {
  // Stored first, so the handler stays replaced even when making the factory or the output object
  // throws below.
  m_error_handler = handler;
  // Owning_Pointer frees the factory when this call ends, on a throw too; RequiredPart throws when
  // the allocation gives null.
  const Owning_Pointer<KT_Std_Plotter_Class_Factory> factory(RequiredPart(
      new KT_Std_Plotter_Class_Factory, SourceOrigin(Source::raster), L"pCF", Source::raster));
  m_plotter_io = factory->KD_Create_Plotter_IO(handler);
  // Checked after the assignment, so a failure leaves m_plotter_io empty, as the factory answered
  // it.
  RequiredPart(m_plotter_io.get(), SourceOrigin(Source::raster), L"m_plotter_io", Source::raster);
}

KT_Plotter_Definition* RASTER_Driver::get_plotter_definition() {
  KT_Plotter_Definition* definition = new KT_RASTER_Plotter_Definition(m_error_handler);
  // Reached only when the operator new in use answers null rather than throwing; the error names
  // this operation.
  if (definition == nullptr) ThrowDeviceNullPointer(L"RASTER_Driver::get_plotter_definition");
  // The device keeps no pointer to it, so each call makes a separate definition.
  return definition;
}

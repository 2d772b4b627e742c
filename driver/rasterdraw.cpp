// The draw hooks. The page image that they draw into does not exist yet, so each of them draws
// nothing; binding them lets the renderer's table and the device's set-up be complete.
#include "driver/rasterdraw.h"

void raster_plotter_draw_dci_dot(const KT_Renderer_Data*, const KT_Rendition*, const KT_DCI_Point*, const uint32_t*) {}

void raster_plotter_draw_over400dpi_dci_dot(const KT_Renderer_Data*, const KT_Rendition*, const KT_DCI_Point*,
                                            const uint32_t*) {}

void raster_plotter_draw_dci_polytriangle(const KT_Renderer_Data*, const KT_Rendition*, int32_t, const KT_DCI_Point*) {}

void raster_plotter_draw_image(const KT_Renderer_Data*, const KT_Rendition*, const KT_Point*, const KT_Shared_Image*) {}

void raster_plotter_draw_dci_image(const KT_Renderer_Data*, const KT_Rendition*, const KT_DCI_Point*,
                                   const KT_Shared_Image*) {}

void raster_plotter_clear_drawing_buffer(const KT_Renderer_Data*) {}

void raster_plotter_draw_index8_image(const KT_Renderer_Data*, const KT_Rendition*, const KT_DCI_Point*,
                                      const KT_DCI_Point*, int32_t, const void*) {}

void raster_plotter_draw_rgb32_image(const KT_Renderer_Data*, const KT_Rendition*, const KT_DCI_Point*,
                                     const KT_DCI_Point*, int32_t, const void*) {}

void raster_plotter_draw_bitonal_image(const KT_Renderer_Data*, const KT_Rendition*, const KT_DCI_Point*,
                                       const KT_DCI_Point*, int32_t, const void*, const KT_Bitonal_Format*) {}

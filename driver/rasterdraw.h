// The draw hooks that the device binds into the renderer's action table, each with the signature of
// its action (morva/kt_actions.h). The renderer calls them with the device as their object.
#pragma once

#include <cstdint>

#include <morva/kt_actions.h>

// Action 87 up to 400 dpi / above 400 dpi.
void raster_plotter_draw_dci_dot(const KT_Renderer_Data* device, const KT_Rendition* rendition,
                                 const KT_DCI_Point* point, const uint32_t* color);
void raster_plotter_draw_over400dpi_dci_dot(const KT_Renderer_Data* device, const KT_Rendition* rendition,
                                            const KT_DCI_Point* point, const uint32_t* color);
// Action 13.
void raster_plotter_draw_dci_polytriangle(const KT_Renderer_Data* device, const KT_Rendition* rendition,
                                          int32_t count, const KT_DCI_Point* points);
// Action 89.
void raster_plotter_draw_image(const KT_Renderer_Data* device, const KT_Rendition* rendition, const KT_Point* corner,
                               const KT_Shared_Image* image);
// Action 91.
void raster_plotter_draw_dci_image(const KT_Renderer_Data* device, const KT_Rendition* rendition,
                                   const KT_DCI_Point* corner, const KT_Shared_Image* image);
// Action 114.
void raster_plotter_clear_drawing_buffer(const KT_Renderer_Data* device);
// Actions 101 (palette pages), 97 (RGB pages) and 105 (bitonal pages).
void raster_plotter_draw_index8_image(const KT_Renderer_Data* device, const KT_Rendition* rendition,
                                      const KT_DCI_Point* start, const KT_DCI_Point* end, int32_t row_bytes,
                                      const void* rows);
void raster_plotter_draw_rgb32_image(const KT_Renderer_Data* device, const KT_Rendition* rendition,
                                     const KT_DCI_Point* start, const KT_DCI_Point* end, int32_t row_bytes,
                                     const void* rows);
void raster_plotter_draw_bitonal_image(const KT_Renderer_Data* device, const KT_Rendition* rendition,
                                       const KT_DCI_Point* start, const KT_DCI_Point* end, int32_t row_bytes,
                                       const void* rows, const KT_Bitonal_Format* format);

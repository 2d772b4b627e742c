// Drawing a shared image whose pixels an image source delivers in strips, straight into the page
// image.
#pragma once

#include <morva/kt_actions.h>

#include <cstdint>

// Draws the source's image with its bottom left pixel at renderer position corner[0], corner[1]
// (corner[2] is z): asks the source for strips of at most 512 KB from the top down, in the pixel
// format of the colour system, and writes their pixels into the page image; transparent pixels are
// skipped, no colour substitution is applied. Each strip fetched is released. A failed strip, a
// cancelled plot or a scratch image that cannot be made ends the drawing quietly. Every drawing
// steps the picture serial for its request, once or twice by format, even when the device has no
// page image and draws nothing. Throws KT_Severe_Error 102 (detail 116) for a colour system other
// than 0 to 2 and KT_Error 100 (detail 100) when the clipping points cannot be allocated, both with
// origin "raster_plotter_draw_dci_ism_image". The clipping points handed to the source with the
// request stay valid until the drawing ends, after its last strip has been released.
void raster_plotter_draw_dci_ism_image(const KT_Renderer_Data* device, const KT_Rendition* rendition,
                                       const int32_t* corner, KT_Image_Source* source);

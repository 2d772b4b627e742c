// The host's standard rasterisers: triangle strips, polygons, shared images and bitonal rectangles,
// drawn through the action table of the renderer data they are given.
//
// How they draw. Like the host's renderer, they never touch a device's pixels: they cut what they
// draw into runs of one row and hand each run to the image action of the renderer's colour system
// (its current options): 101 (one palette index a byte) for colour system 0, 97 (host colours,
// blue lowest) for 1 and 105 (bits in the renderer's bitonal format) for 2, with start and end
// corner on that row. A run costs one call whatever its length, where dots (action 87) would cost a
// call per dot and draw a block above 400 dpi: an A2 sheet at 720 dpi is at most 11907 rows, so even
// a page filled edge to edge costs about twelve thousand calls. A disabled image action draws
// nothing.
//
// Where they draw. Every run is clipped to the renderer's window, renderer positions 0 <= x <= w and
// 0 <= y <= h for the current options' window size (w, h; each cut at 2^24), and to the rendition's
// clipping contours when it has them (a pixel is kept when KT_Contour_Set_Data::point_inside answers
// true for its position). Loops run over the clipped rows and columns only: a corner far outside
// the window costs nothing.
//
// Fill rule (triangles and polygons). Pixel (x, y) is the pixel centre at renderer position (x, y),
// y upwards. A pixel is filled when its centre is inside the polygon by the even-odd rule, edges
// counted half-open so that polygons sharing an edge fill each of its pixels exactly once: a
// centre on an edge belongs to the polygon on the edge's right (larger x), and a centre on a
// horizontal edge to the polygon below it (smaller y). Equivalently, on row y an edge from a to b
// crosses when min(a.y, b.y) < y <= max(a.y, b.y), at xc = a.x + (y - a.y)(b.x - a.x)/(b.y - a.y);
// the pixels x with an odd number of crossings xc <= x are filled (exact integer arithmetic).
// On the page (rows downwards) this is the top-left rule. A polygon without area fills nothing.
//
// Colours. Fills and one-bit images take the rendition's colour: its colour index in colour
// system 0, its colour in 1, and in 2 one bit by the bitonal format (see KT_Bitonal_Format in
// kt_renderer_options.h): format 1 sets the bit for a colour that is not black, any other format
// for black (low 24 bits 0), and clears it otherwise.
#pragma once

#include <cstdint>

#include "morva/kt_geometry.h"
#include "morva/kt_renderer_options.h"
#include "morva/kt_rendition.h"
#include "morva/kt_shared_image.h"
#include "morva/morva_api.h"

class KT_Renderer_Data;

// Fills the strip of `count` points (triangle k is points k, k + 1, k + 2) in the rendition's
// colour. A count below 3 or null points draw nothing. Throws std::invalid_argument for a null
// renderer, or a rendition without data or colour record (nothing drawn); what an image action
// throws passes through.
MORVA_API void KD_Standard_Draw_DCI_Polytriangle(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                                 int32_t count, const KT_DCI_Point* points);

// Fills the closed polygon through `count` points (the last joins the first) in the rendition's
// colour. `style`, `edge_width`, `x_major` and `outline` are the host's drawing hints (a caller
// passes 1, a width in dots, whether the shape is wider than high, false); this filler fills the
// exact interior by the rule above and does not read them. A count below 3 or null points draw
// nothing. Failures as KD_Standard_Draw_DCI_Polytriangle.
MORVA_API void KD_Fill_2DI_Polygon(const KT_Renderer_Data* renderer, const KT_Rendition* rendition, int32_t count,
                                   const KT_DCI_Point* points, int32_t style, int32_t edge_width, bool x_major,
                                   bool outline);

// Draws the pixels of `image` (kinds 0, 1 and 3 of kt_shared_image.h) with its top left pixel at
// renderer position `corner`: pixel (column j, row r) at (corner.x + j, corner.y - r). Pixels become
// the colour system's: palette indices are the device palette's entry nearest to the colour (the
// renderer's device options' palette, else its current options'; squared red, green, blue
// distance, lowest index on a tie), host colours are passed as they are, bits follow the rule above.
// Transparent pixels (kt_shared_image.h) are skipped. An image without pixels, rows or width, or of
// another kind (an image source's included: the caller draws those strip by strip) draws nothing.
// Throws std::invalid_argument for a null renderer, corner or image, a row length below the bytes of
// a row of pixels, an 8- or 32-bit image drawn in colour system 0 without a device palette, and a
// one-bit image drawn with a rendition without colour.
MORVA_API void KD_Standard_Draw_DCI_Image(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                          const KT_DCI_Point* corner, const KT_Shared_Image* image);

// Draws a rectangle of bits whose format differs from the renderer's: corners, row length and rows
// as action 105 takes them (first row topmost, `row_bytes` apart; pixel k of a row is bit 7 - k % 8
// of byte k / 8). Bits are turned into the renderer's format (format 1 and the others mean
// opposite bits, see KT_Bitonal_Format) and handed to action 105 row by row; in colour systems 0
// and 1 a set bit of `format` marks a black pixel (format 1: a white one) and the others are white,
// handed to actions 101 (nearest palette entry) and 97. Throws std::invalid_argument for a null
// renderer, corner or format, rows null or a row length below ceil(width / 8) when something is to
// be drawn.
MORVA_API void KD_Standard_Draw_DCI_Bitonal_Image(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                                  const KT_DCI_Point* start, const KT_DCI_Point* end,
                                                  int32_t row_bytes, const void* rows,
                                                  const KT_Bitonal_Format* format);

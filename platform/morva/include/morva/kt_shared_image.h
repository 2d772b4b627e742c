// KT_Shared_Image: the host's handle of a shared image as the image hooks and the standard image
// rasteriser read it.
//
// Layout. Host offsets of the 32-bit record behind the handle's first word: byte 16, the image
// source; byte 32, the number of rows; byte 40, the image kind. Here they are named fields, and an
// image that holds its own pixels names them too.
#pragma once

#include <cstdint>

#include "morva/kt_image_source.h"
#include "morva/kt_palette.h"

// Image kinds. The pixels of kinds 0, 1 and 3 are rows of `row_bytes` bytes, row 0 the top:
enum KT_Image_Kind : int32_t {
  // One bit a pixel, from the most significant bit of each byte down; a set bit is drawn in the
  // rendition's colour, a clear bit is transparent.
  KT_IMAGE_KIND_BITS = 0,
  // One byte a pixel, an index into `palette`; an entry with alpha 0 is transparent.
  KT_IMAGE_KIND_INDEX8 = 1,
  // Four bytes a pixel, a host colour: blue, green, red, a fourth byte; every pixel is drawn.
  KT_IMAGE_KIND_RGB32 = 3,
  // No pixels of its own: an image source delivers them in strips.
  KT_IMAGE_KIND_SOURCE = 8,
};

struct KT_Shared_Image_Data {
  // The source of the pixels; read only for kind 8.
  KT_Image_Source* image_source = nullptr;
  // Number of rows of the image.
  int32_t rows = 0;
  // The host's image kind (KT_Image_Kind); 8 marks an image that an image source delivers.
  int32_t kind = 0;
  // Kinds 0, 1 and 3: pixels per row, bytes from one row to the next (at least a row's bytes) and
  // the rows; owned by the image's maker.
  int32_t width = 0;
  int32_t row_bytes = 0;
  const void* pixels = nullptr;
  // Kind 1: the colours of indices 0 to palette_size - 1; a larger index is transparent.
  const KT_Color* palette = nullptr;
  int32_t palette_size = 0;
};

struct KT_Shared_Image {
  KT_Shared_Image_Data* data = nullptr;
};

// KT_Shared_Image: the host's handle of a shared image as the image hooks read it.
//
// Layout. Host offsets of the 32-bit record behind the handle's first word: byte 16, the image
// source; byte 32, the number of rows; byte 40, the image kind. Here they are named fields.
#pragma once

#include <cstdint>

// The host's image source of a kind-8 image (an image delivered in strips); opaque here.
struct KT_Image_Source;

struct KT_Shared_Image_Data {
  // The source of the pixels; read only for kind 8.
  KT_Image_Source* image_source = nullptr;
  // Number of rows of the image.
  int32_t rows = 0;
  // The host's image kind; 8 marks an image that an image source delivers.
  int32_t kind = 0;
};

struct KT_Shared_Image {
  KT_Shared_Image_Data* data = nullptr;
};

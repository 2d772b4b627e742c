// The rendition records that draw hooks read: a KT_Rendition handle points to its data, whose
// words point to the clip, colour, line and mode records.
//
// Layout. The host keeps these as 32-bit records read at byte offsets; here every field the hooks
// read is named and pointers are pointer-sized. Host offsets, for reference:
//   KT_Rendition: word 0 -> KT_Rendition_Data
//   KT_Rendition_Data: byte 16 -> clip, 20 -> colour, 24 -> line, 28 -> mode record
//   KT_Rendition_Clip: byte 84, the contour set (null: not clipped)
//   KT_Rendition_Color: byte 16, the colour; byte 20, the colour index
//   KT_Rendition_Line: byte 60, the line weight
//   KT_Rendition_Mode: byte 16, the mode value
// A record pointer may be null only where the hook does not read it.
#pragma once

#include <cstdint>

class KT_Contour_Set_Data;

struct KT_Rendition_Clip {
  // The clipping contours, counted; null when the rendition is not clipped. A reader that keeps
  // using it takes a counted reference.
  KT_Contour_Set_Data* contour_set = nullptr;
};

struct KT_Rendition_Color {
  // Blue in the lowest byte, then green, red and a fourth byte.
  uint32_t color = 0;
  // Palette index of the colour.
  uint8_t color_index = 0;
};

struct KT_Rendition_Line {
  // Line weight; 0 or less means none given.
  float weight = 0.0f;
};

struct KT_Rendition_Mode {
  // The host's drawing mode; its meaning is the host's.
  int32_t mode = 0;
};

struct KT_Rendition_Data {
  KT_Rendition_Clip* clip = nullptr;
  KT_Rendition_Color* color = nullptr;
  KT_Rendition_Line* line = nullptr;
  KT_Rendition_Mode* mode = nullptr;
};

struct KT_Rendition {
  KT_Rendition_Data* data = nullptr;
};

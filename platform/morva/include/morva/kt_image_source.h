// KT_Image_Source: the host's record of an image delivered in horizontal strips (the source of a
// kind-8 shared image), the image request a drawer hands to its fetch function, and the strip the
// fetch answers.
//
// Protocol. A drawer fills one KT_Image_Request per drawing (format, palette, colours, clipping
// points), then asks for strips from the top of the image downwards: for each strip it sets `busy`
// to 1, calls `fetch(request, user_data, &context)` with the strip's rectangle in the request, and
// after drawing the strip sets `busy` to 0 and calls `release(strip, user_data, context)`. A fetch
// answers null, or a strip whose `status` or `detail` is not 0, when it cannot deliver; a strip that
// was answered is released in every case, null is not.
//
// Coordinates. Source rows grow upwards, as renderer y does: row y0 is the image's bottom row. A
// strip of source rows a to b holds b - a + 1 rows, top first: strip row i is source row b - i.
// Strip rows are `row_bytes` apart, each at least the bytes per row of the request's format:
//   1 bit: 4 * ceil(width / 32), bits packed from the most significant bit of each byte down;
//   2-bit codes and 8 bits: one byte per pixel, width rounded up to a multiple of 4;
//   32 bits: 4 * width, each pixel red in its lowest byte, then green, blue, and a fourth byte (0 for
//   a transparent pixel);
// width being x1 - x0 + 1.
//
// Layout. The host keeps these as 32-bit records read at byte offsets; here the fields are named
// and the words that hold a pointer are pointer-sized. Host offsets are given with each field.
#pragma once

#include <cstdint>

struct KT_Image_Request;
struct KT_Image_Strip;

// Answers the strip the request names, or null. Owned by the source until it is released.
using KT_Image_Fetch = KT_Image_Strip* (*)(KT_Image_Request* request, void* user_data, void** context);
// Takes back a strip that `fetch` answered.
using KT_Image_Release = void (*)(KT_Image_Strip* strip, void* user_data, void* context);

struct KT_Image_Source {
  // 12, 16, 20, 24: the image's rectangle in source coordinates, ends included.
  int32_t x0 = 0;
  int32_t y0 = 0;
  int32_t x1 = -1;
  int32_t y1 = -1;
  KT_Image_Fetch fetch = nullptr;      // 28
  KT_Image_Release release = nullptr;  // 32
  int32_t request_word = 0;            // 36: copied into the request
  int32_t request_half_word = 0;       // 40: its low 16 bits are copied into the request
  // 48: nine floats copied into the request: the matrix, row by row, that takes a source position
  // (x, y, 1) to the renderer position where the host draws it.
  double transform[9] = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0};
  // 120, 124, 128: the foreground colour of 32-bit requests in the low bytes: red, green, blue.
  int32_t foreground_red = 0;
  int32_t foreground_green = 0;
  int32_t foreground_blue = 0;
  uint8_t transparent = 0;  // 140: 1 draws the image transparently (keyed pixels skipped)
  void* user_data = nullptr;  // 148
  void* context = nullptr;    // 152: the source's own word, handed to fetch by address
  uint8_t busy = 0;           // 160: 1 while a strip is out
};

struct KT_Image_Strip {
  const void* data = nullptr;  // 0: row 0 of the strip
  int32_t row_bytes = 0;       // 4: bytes from one row to the next
  uint16_t status = 0;         // 12: 0 for a good strip
  uint16_t detail = 0;         // 14: 0 for a good strip
};

// A colour of the request: red, green, blue in bytes 0 to 2 for 32-bit requests, a 16-bit palette
// index in bytes 0 and 1 (low byte first) for the others.
struct KT_Image_Request_Color {
  uint8_t bytes[4] = {0, 0, 0, 0};

  void set_rgb(uint8_t red, uint8_t green, uint8_t blue) noexcept {
    bytes[0] = red;
    bytes[1] = green;
    bytes[2] = blue;
    bytes[3] = 0;
  }
  void set_index(uint16_t index) noexcept {
    bytes[0] = static_cast<uint8_t>(index & 0xFF);
    bytes[1] = static_cast<uint8_t>(index >> 8);
    bytes[2] = 0;
    bytes[3] = 0;
  }
  uint16_t index() const noexcept { return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)); }
};

// A rectangle of source positions, ends included.
struct KT_Image_Rows {
  int32_t x0 = 0;
  int32_t y0 = 0;
  int32_t x1 = 0;
  int32_t y1 = 0;
};

struct KT_Image_Request {
  KT_Image_Rows strip;       // 0: x0 and x1 of the source, the strip's first (y0) and last (y1) source rows
  KT_Image_Rows strip_copy;  // 16: the same rectangle again
  int32_t request_word = 0;     // 32: the source's request_word
  // 36: data-model kind: 0 for 1 bit, 1 for 8 bits and 2-bit codes, 3 for 32 bits.
  int32_t data_kind = 0;
  int32_t zero_40 = 0;              // 40
  uint16_t request_half_word = 0;   // 44: low 16 bits of the source's request_half_word
  uint16_t bits = 0;                // 46: bits per pixel asked for: 1, 2, 8 or 32
  KT_Image_Request_Color background;  // 48
  KT_Image_Request_Color key;         // 52: the transparent key
  KT_Image_Request_Color foreground;  // 56
  int32_t serial = 0;                 // 60
  // 64: the palette of 1-, 2- and 8-bit requests, three bytes red, green, blue an entry, 2, 4 or 256
  // entries; 32-bit requests are handed one too, its entries unfilled.
  const uint8_t* palette = nullptr;
  uint16_t zero_68 = 0;  // 68
  double scale = 1.0;    // 72
  double transform[9] = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0};  // 80: the source's
  uint8_t zero_152 = 0;                                                 // 152
  int32_t zero_156[3] = {0, 0, 0};                                      // 156
  // 168: the clipping contours' points as pairs of integers x, y (renderer positions), all contours
  // one after another; null when the drawing is not clipped. 172 and 176: the contour set's number
  // of contours and its points per contour (KT_Contour_Set_Data::get_contour_count, contour_sizes).
  const int32_t* clip_points = nullptr;
  int32_t clip_contour_count = 0;
  const int32_t* clip_contour_sizes = nullptr;
  int32_t strip_words[3] = {0, 0, 0};  // 180: 0 before every fetch
  uint16_t strip_count = 0;            // 192: number of strips of the drawing
  uint16_t strip_number = 0;           // 194: the strip being fetched, from 1
};

// ImageContext: writes the pixels of one Image. Every pixel outside the image is dropped; a put of
// another pixel type than the image's writes nothing. Rows are in the layout of row_format.h. A write
// that needs a block of the image's memory that cannot be had throws std::bad_alloc and leaves the
// image as it was before the write.
#pragma once

#include <cstdint>

#include "pixmill/pixmill_api.h"

namespace Pxm {

class Image;
class BandStore;

class PIXMILL_API ImageContext {
 public:
  ~ImageContext();
  ImageContext(const ImageContext&) = delete;
  ImageContext& operator=(const ImageContext&) = delete;

  // Pixel (column, row) of a 1-bit image becomes bit 0 of `value`.
  void put1(int32_t column, int32_t row, uint32_t value);
  // Pixel (column, row) of an 8-bit image becomes the low byte of `value`.
  void put8(int32_t column, int32_t row, uint32_t value);
  // Pixel (column, row) of a 32-bit image becomes `value`.
  void put32(int32_t column, int32_t row, uint32_t value);
  // Pixels first_column to first_column + count - 1 of `row` become the `count` pixels of `data`
  // (the image's row layout; the caller provides them all). Nothing for a count below 1 or null data.
  void putRow(int32_t row, int32_t first_column, int32_t count, const void* data);

 private:
  friend class Image;
  explicit ImageContext(BandStore& store) noexcept;

  BandStore& m_store;
};

}  // namespace Pxm

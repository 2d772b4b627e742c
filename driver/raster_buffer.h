// Raster_Buffer: the holder of one image of the imaging library with the context through which its
// pixels are written; the device's page image.
#pragma once

#include <cstdint>

#include "driver/page_palette.h"

// The imaging library's classes, declared only: the device's header stays free of the library's.
namespace Pxm {
class DataModel;
class Image;
class ImageContext;
}  // namespace Pxm

class Raster_Buffer {
 public:
  // Sizes 0, no image.
  Raster_Buffer() = default;
  // As release.
  virtual ~Raster_Buffer();
  Raster_Buffer(const Raster_Buffer&) = delete;
  Raster_Buffer& operator=(const Raster_Buffer&) = delete;

  // Destroys the context, then the image; the sizes stay. Nothing for a holder without an image.
  void release() noexcept;
  // Releases, then makes a width x height image of 8 bits per pixel with `palette`, every pixel 0.
  void create_palette_image(int32_t width, int32_t height, const Page_Palette& palette) noexcept;
  // Releases, then makes a width x height image of 1, 8 or 32 bits per pixel for `kind` 0, 1 or 3,
  // of `data_type`, every pixel 0; `second_kind` is not used.
  void create_image(int32_t width, int32_t height, int32_t kind, int32_t second_kind, int32_t data_type) noexcept;
  // The builders report nothing: the caller checks image(), its validity and context(). A holder
  // ends without image and context when memory runs out, `kind` is another, or a side lies outside
  // 1 to Pxm::Image::kMaxSide; the library may also answer an image without implementation.

  int32_t width() const noexcept { return m_width; }
  int32_t height() const noexcept { return m_height; }
  // Null outside the builders.
  const Pxm::DataModel* data_model() const noexcept { return m_data_model; }
  // Owned by the holder; null when there is none.
  Pxm::Image* image() const noexcept { return m_image; }
  // Owned by the holder; present only while the image is.
  Pxm::ImageContext* context() const noexcept { return m_context; }

 private:
  // Steps shared by both builders once the data model is in m_data_model (null: none could be made).
  void make_image(int32_t width, int32_t height) noexcept;

  int32_t m_width = 0;
  int32_t m_height = 0;
  Pxm::DataModel* m_data_model = nullptr;
  Pxm::Image* m_image = nullptr;
  Pxm::ImageContext* m_context = nullptr;
};

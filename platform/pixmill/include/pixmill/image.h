// Image: a picture of 1, 8 or 32 bits per pixel held in bands of rows. A band costs memory only once
// a pixel in it is written with a value other than the fill pixel, and then as much as what was
// written in it takes (runs of one value cost little), never much more than its pixels; an untouched
// band reads as the fill pixel. Pixels are written through an ImageContext and read through a
// RowReader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "pixmill/data_model.h"
#include "pixmill/geometry.h"
#include "pixmill/pixel.h"
#include "pixmill/pixmill_api.h"

namespace Pxm {

class ImageContext;
class RowReader;
class BandStore;

class PIXMILL_API Image {
 public:
  // Largest width and height of an image, and of a row reader's region.
  static constexpr int32_t kMaxSide = 1 << 24;
  // Tile size codes: the image is held in bands of 2^code rows.
  static constexpr int32_t kMinTileSizeCode = 3;
  static constexpr int32_t kMaxTileSizeCode = 10;

  // An image of `size` in the model's pixel type, every pixel `fill` (which becomes the fill
  // pixel), in bands of 2^tile_size_code rows. The image has no implementation (and nothing
  // else works on it) when a side is outside 1 to kMaxSide, the model's type is none, `fill` is of
  // another type, the code is outside kMinTileSizeCode to kMaxTileSizeCode, or its band index
  // cannot be allocated.
  Image(Size size, const DataModel& model, const ImagePixel& fill, int32_t tile_size_code) noexcept;
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  // Plain `new Image(...)` and `new (std::nothrow) Image(...)` both answer null, constructing
  // nothing, when the allocation fails or "pixmill:Image" is injected.
  static void* operator new(std::size_t bytes) noexcept;
  static void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept;
  static void operator delete(void* block) noexcept;

  bool has_implementation() const noexcept { return m_store != nullptr; }
  // True when the image has its implementation (false also while "pixmill:Image::is_valid" fails).
  bool is_valid() const noexcept;

  Size size() const noexcept { return m_size; }
  PixelType pixel_type() const noexcept { return m_type; }
  // The palette copied from an RgbPaletteModel; empty for other models.
  const std::vector<RgbColor>& palette() const noexcept { return m_palette; }
  ImagePixel fill_pixel() const noexcept;

  // The fill pixel becomes `pixel` and every pixel of the image becomes it (what the bands hold is
  // dropped, no pixel is touched). False, nothing changed, for a pixel of another type or no
  // implementation.
  bool set_fill_pixel(const ImagePixel& pixel) noexcept;
  // Every pixel becomes the fill pixel: what the bands hold is dropped. Nothing without an
  // implementation.
  void clear() noexcept;

  // A context that writes this image; `access` 1 (write) is the only access; `tile_cache` is the
  // caller's hint of tiles to keep at hand, which this library, holding bands, does not need. Owned by the caller,
  // deleted before the image. Null without an implementation, for another access, when it cannot be
  // allocated or while "pixmill:Image::createContext" fails.
  ImageContext* createContext(int32_t access, int32_t tile_cache) noexcept;

  // A reader of the rows of the region of `size` whose top left pixel is `origin`, top row first;
  // parts of the region outside the image read as the fill pixel. `flag` 0 is the only reading
  // order. Owned by the caller, deleted before the image; it reads the image as it is when each row
  // is read. Null without an implementation, for a side of the region outside 1 to kMaxSide,
  // another flag, when it cannot be allocated or while "pixmill:Image::row_reader" fails.
  RowReader* row_reader(Size size, Point origin, int32_t flag) const noexcept;

 private:
  friend class ImageContext;
  friend class RowReader;
  friend struct ImageAccess;

  Size m_size;
  PixelType m_type = PixelType::none;
  std::vector<RgbColor> m_palette;
  std::unique_ptr<BandStore> m_store;
};

}  // namespace Pxm

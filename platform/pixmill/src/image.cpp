// Image: checks what it is made from, holds its bands, and hands out contexts and row readers.
#include <pixmill/image.h>
#include <pixmill/image_context.h>
#include <pixmill/row_reader.h>
#include <pixmill_stub/state.h>

#include "band_store.h"

namespace Pxm {

// While kImageNew is injected to fail this answers null, so a new Image yields null instead of
// throwing.
void* Image::operator new(std::size_t bytes) noexcept {
  if (test_state::injected_failure(pixmill_stub::kImageNew)) return nullptr;
  return ::operator new(bytes, std::nothrow);
}

// The nothrow form goes through the same injected-failure check.
void* Image::operator new(std::size_t bytes, const std::nothrow_t&) noexcept { return Image::operator new(bytes); }

void Image::operator delete(void* block) noexcept { ::operator delete(block); }

// The image is counted live before any check, because the destructor always uncounts it; a failed
// check or palette copy returns with no store, so the fill-pixel, context and row-reader calls
// then refuse.
Image::Image(Size size, const DataModel& model, const ImagePixel& fill, int32_t tile_size_code) noexcept
    : m_size(size), m_type(model.pixelType()) {
  ++pixmill_stub::state().live_images;
  const bool side_ok = size.width >= 1 && size.width <= kMaxSide && size.height >= 1 && size.height <= kMaxSide;
  const bool code_ok = tile_size_code >= kMinTileSizeCode && tile_size_code <= kMaxTileSizeCode;
  if (!side_ok || !code_ok || m_type == PixelType::none || fill.type() != m_type) return;
  // Copying the palette may throw bad_alloc; it is caught so that the constructor stays noexcept.
  try {
    m_palette = model.palette();
  } catch (const std::bad_alloc&) {
    return;
  }
  m_store = BandStore::create(m_type, size, tile_size_code, fill.value());
}

Image::~Image() { --pixmill_stub::state().live_images; }

bool Image::is_valid() const noexcept {
  if (test_state::injected_failure(pixmill_stub::kIsValid)) return false;
  return has_implementation();
}

// Without a store the pixel carries only the image's type.
ImagePixel Image::fill_pixel() const noexcept {
  ImagePixel pixel(m_type);
  if (m_store) pixel.set_value(m_store->fill());
  return pixel;
}

// A new fill drops every band drawn so far; a pixel of another type is refused and nothing
// changes.
bool Image::set_fill_pixel(const ImagePixel& pixel) noexcept {
  if (!m_store || pixel.type() != m_type) return false;
  m_store->drop_all(pixel.value());
  return true;
}

void Image::clear() noexcept {
  if (m_store) m_store->drop_all(m_store->fill());
}

// Only access 1 gets a context; the context refers to the store, so it must not outlive the image.
ImageContext* Image::createContext(int32_t access, int32_t tile_cache) noexcept {
  if (test_state::injected_failure(pixmill_stub::kCreateContext)) return nullptr;
  if (!m_store || access != 1) return nullptr;
  return new (std::nothrow) ImageContext(*m_store);
}

// Size is checked against the same limits as the constructor; only flag 0 is accepted.
RowReader* Image::row_reader(Size size, Point origin, int32_t flag) const noexcept {
  if (test_state::injected_failure(pixmill_stub::kRowReader)) return nullptr;
  const bool side_ok = size.width >= 1 && size.width <= kMaxSide && size.height >= 1 && size.height <= kMaxSide;
  if (!m_store || !side_ok || flag != 0) return nullptr;
  return new (std::nothrow) RowReader(*this, size, origin);
}

}  // namespace Pxm

// ImageContext: single pixels and rows into an image's bands, dropping whatever lies outside it.
#include <pixmill/image_context.h>
#include <pixmill_stub/state.h>

#include <algorithm>

#include "band_store.h"

namespace Pxm {

namespace {

// Out of line: the puts' common case, a pixel inside, then needs no stack frame.
[[gnu::noinline]] void count_dropped() noexcept { ++pixmill_stub::state().dropped_pixels; }

// A pixel of kType inside the image is written; any other is dropped.
template <PixelType kType>
void put_pixel(BandStore& store, int32_t column, int32_t row, uint32_t value) {
  if (store.type() != kType || !store.contains(column, row)) {
    count_dropped();
    return;
  }
  store.put<kType>(column, row, value);
}

}  // namespace

ImageContext::ImageContext(BandStore& store) noexcept : m_store(store) { ++pixmill_stub::state().live_contexts; }

ImageContext::~ImageContext() { --pixmill_stub::state().live_contexts; }

void ImageContext::put1(int32_t column, int32_t row, uint32_t value) {
  put_pixel<PixelType::bits1>(m_store, column, row, value & 1);
}

void ImageContext::put8(int32_t column, int32_t row, uint32_t value) {
  put_pixel<PixelType::bits8>(m_store, column, row, value & 0xFF);
}

void ImageContext::put32(int32_t column, int32_t row, uint32_t value) {
  put_pixel<PixelType::bits32>(m_store, column, row, value);
}

void ImageContext::putRow(int32_t row, int32_t first_column, int32_t count, const void* data) {
  if (count < 1 || data == nullptr) return;
  // Columns in 64 bits: first_column + count may pass the 32-bit range.
  const int64_t first = first_column;
  const int64_t start = std::max<int64_t>(first, 0);
  const int64_t end = std::min<int64_t>(first + count, m_store.size().width);
  const bool row_inside = static_cast<uint32_t>(row) < static_cast<uint32_t>(m_store.size().height);
  const int64_t kept = row_inside && start < end ? end - start : 0;
  pixmill_stub::state().dropped_pixels += count - kept;
  if (kept == 0) return;
  m_store.put_row(row, static_cast<int32_t>(start), static_cast<int32_t>(kept), static_cast<const unsigned char*>(data),
                  static_cast<std::size_t>(start - first));
}

}  // namespace Pxm

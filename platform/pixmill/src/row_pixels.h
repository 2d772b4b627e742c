// Runs of pixels in the row layout of row_format.h: copy, fill, read and measure, for every pixel
// type.
// Positions and counts are in pixels; a 1-bit run may start at any bit.
#pragma once

#include <cstddef>
#include <cstdint>

#include <pixmill/row_format.h>

namespace Pxm {

// Pixels src_first to src_first + count - 1 of `src` become pixels dst_first onwards of `dst`.
void copy_pixels(PixelType type, unsigned char* dst, std::size_t dst_first, const unsigned char* src,
                 std::size_t src_first, std::size_t count) noexcept;
// Pixels first to first + count - 1 of `dst` become `value`.
void fill_pixels(PixelType type, unsigned char* dst, std::size_t first, std::size_t count, uint32_t value) noexcept;
// The value of pixel `index` of `src`.
uint32_t pixel_value(PixelType type, const unsigned char* src, std::size_t index) noexcept;
// How many of pixels first to first + count - 1 of `src`, from the first on, equal the first (count
// at least 1).
std::size_t run_length(PixelType type, const unsigned char* src, std::size_t first, std::size_t count) noexcept;

}  // namespace Pxm

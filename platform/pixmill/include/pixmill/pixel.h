// RgbColor, a palette entry, and ImagePixel, one pixel value of a given pixel type.
#pragma once

#include <cstdint>

#include "pixmill/pixmill_api.h"
#include "pixmill/row_format.h"

namespace Pxm {

// A palette colour; alpha 0 is fully transparent, 255 opaque.
struct RgbColor {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t alpha = 255;
  bool operator==(const RgbColor&) const = default;
};

// One pixel value: 0 or 1 for bits1, 0 to 255 for bits8, any 32-bit value for bits32.
class PIXMILL_API ImagePixel {
 public:
  // A pixel of the type, value 0.
  explicit ImagePixel(PixelType type) noexcept : m_type(type) {}

  void setToZero() noexcept { m_value = 0; }
  // Keeps the bits the pixel type has (bit 0 for bits1, the low byte for bits8).
  void set_value(uint32_t value) noexcept;

  PixelType type() const noexcept { return m_type; }
  uint32_t value() const noexcept { return m_value; }

 private:
  PixelType m_type;
  uint32_t m_value = 0;
};

}  // namespace Pxm

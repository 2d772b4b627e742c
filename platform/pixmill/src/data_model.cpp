// Data models and pixel values: which pixel type a model names, and the bits a pixel keeps.
#include <pixmill/data_model.h>
#include <pixmill/pixel.h>

#include <new>

namespace Pxm {

// Keeps only as many low bits as the pixel type has, so bits1 given 3 keeps 1 and bits8 given
// 0x1FF keeps 0xFF; 32 bits are kept whole because shifting 1 left by 32 is undefined.
void ImagePixel::set_value(uint32_t value) noexcept {
  const int32_t bits = bitsPerPixel(m_type);
  m_value = bits == 32 ? value : value & ((uint32_t{1} << bits) - 1);
}

DataModel::DataModel(int32_t data_type, int32_t bits_per_pixel_code, int32_t bits) noexcept
    : m_data_type(data_type), m_code(bits_per_pixel_code), m_bits(bits) {}

DataModel::~DataModel() = default;

// Only packed data with code and bits pairs 0 and 1, 1 and 8, or 3 and 32 names a pixel type;
// every other pair gives none.
PixelType DataModel::pixelType() const noexcept {
  if (m_data_type != kPackedData) return PixelType::none;
  if (m_code == 0 && m_bits == 1) return PixelType::bits1;
  if (m_code == 1 && m_bits == 8) return PixelType::bits8;
  if (m_code == 3 && m_bits == 32) return PixelType::bits32;
  return PixelType::none;
}

const std::vector<RgbColor>& DataModel::palette() const noexcept {
  static const std::vector<RgbColor> none;
  return none;
}

// A count outside 1 to kMaxColors, null colors or a failed copy leave the palette empty, and
// pixelType then answers none.
RgbPaletteModel::RgbPaletteModel(int32_t count, const RgbColor* colors) noexcept : DataModel(kPackedData, 1, 8) {
  if (count < 1 || count > kMaxColors || colors == nullptr) return;
  try {
    m_palette.assign(colors, colors + count);
  } catch (const std::bad_alloc&) {
    m_palette.clear();
  }
}

RgbPaletteModel::~RgbPaletteModel() = default;

PixelType RgbPaletteModel::pixelType() const noexcept {
  return m_palette.empty() ? PixelType::none : DataModel::pixelType();
}

}  // namespace Pxm

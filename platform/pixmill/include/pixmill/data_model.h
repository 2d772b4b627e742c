// DataModel, which names the pixel format of an image, and RgbPaletteModel, the 8-bit palette
// format. An Image copies what it needs from its model: the model may go once the image is made.
#pragma once

#include <cstdint>
#include <vector>

#include "pixmill/pixel.h"
#include "pixmill/pixmill_api.h"
#include "pixmill/row_format.h"

namespace Pxm {

class PIXMILL_API DataModel {
 public:
  // The only data type this library knows: unsigned packed samples.
  static constexpr int32_t kPackedData = 3;

  // `data_type` kPackedData with a bits-per-pixel code and its bit count: code 0 with 1 bit,
  // code 1 with 8 bits, code 3 with 32 bits. Any other combination makes a model of PixelType none,
  // from which no image can be made.
  DataModel(int32_t data_type, int32_t bits_per_pixel_code, int32_t bits) noexcept;
  virtual ~DataModel();

  int32_t data_type() const noexcept { return m_data_type; }
  int32_t bits_per_pixel_code() const noexcept { return m_code; }
  int32_t bits() const noexcept { return m_bits; }
  // The pixel type of the model's images; none when the model is not one of the listed ones.
  virtual PixelType pixelType() const noexcept;
  // The palette of the model's images; empty for a model without one.
  virtual const std::vector<RgbColor>& palette() const noexcept;

 private:
  int32_t m_data_type;
  int32_t m_code;
  int32_t m_bits;
};

// 8 bits per pixel; a pixel is an index into the palette.
class PIXMILL_API RgbPaletteModel : public DataModel {
 public:
  static constexpr int32_t kMaxColors = 256;

  // Copies `count` colours from `colors`. A count outside 1 to kMaxColors, or null colours, makes a
  // model of PixelType none with an empty palette, as does a palette that cannot be allocated.
  RgbPaletteModel(int32_t count, const RgbColor* colors) noexcept;
  ~RgbPaletteModel() override;

  PixelType pixelType() const noexcept override;
  const std::vector<RgbColor>& palette() const noexcept override { return m_palette; }

 private:
  std::vector<RgbColor> m_palette;
};

}  // namespace Pxm

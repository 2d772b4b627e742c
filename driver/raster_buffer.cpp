// The page image holder: making and releasing its image and context.
#include "driver/raster_buffer.h"

#include <pixmill/pixmill.h>

#include <new>

namespace {

// The tile size code: the imaging library holds the image in bands of 2^5 = 32 rows.
constexpr int32_t kTileSizeCode = 5;
// Write access, and the tiles the context is asked to keep at hand (a hint the library may ignore).
constexpr int32_t kWriteAccess = 1;
constexpr int32_t kContextTiles = 4;

struct Pixel_Format {
  int32_t bits_per_pixel_code;
  int32_t bits;
};

// The formats of kinds 0, 1 and 3; false for another kind.
bool format_of_kind(int32_t kind, Pixel_Format& format) {
  switch (kind) {
    case 0:
      format = {0, 1};
      return true;
    case 1:
      format = {1, 8};
      return true;
    case 3:
      format = {3, 32};
      return true;
    default:
      return false;
  }
}

bool side_fits(int32_t side) { return side >= 1 && side <= Pxm::Image::kMaxSide; }

}  // namespace

Raster_Buffer::~Raster_Buffer() { release(); }

void Raster_Buffer::release() noexcept {
  delete m_context;  // a context goes before its image
  m_context = nullptr;
  m_data_model = nullptr;
  delete m_image;
  m_image = nullptr;
}

void Raster_Buffer::create_palette_image(int32_t width, int32_t height, const Page_Palette& palette) noexcept {
  release();
  m_data_model = new (std::nothrow) Pxm::RgbPaletteModel(static_cast<int32_t>(palette.size()), palette.data());
  make_image(width, height);
}

void Raster_Buffer::create_image(int32_t width, int32_t height, int32_t kind, int32_t, int32_t data_type) noexcept {
  release();
  Pixel_Format format;
  if (!format_of_kind(kind, format)) return;
  m_data_model = new (std::nothrow) Pxm::DataModel(data_type, format.bits_per_pixel_code, format.bits);
  make_image(width, height);
}

void Raster_Buffer::make_image(int32_t width, int32_t height) noexcept {
  if (m_data_model == nullptr) return;
  m_width = width;
  m_height = height;
  Pxm::ImagePixel zero(m_data_model->pixelType());
  zero.setToZero();
  if (side_fits(width) && side_fits(height)) {
    m_image = new (std::nothrow) Pxm::Image(Pxm::Size{width, height}, *m_data_model, zero, kTileSizeCode);
  }
  if (m_image != nullptr) {
    m_image->set_fill_pixel(zero);
    m_image->clear();
  }
  delete m_data_model;  // the image keeps what it needs of its model
  m_data_model = nullptr;
  if (m_image != nullptr) m_context = m_image->createContext(kWriteAccess, kContextTiles);
}

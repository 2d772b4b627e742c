// Reference: a plain array of every pixel of an image, fed the same writes as an image under test
// and read by the rules of row_format.h, for the randomised comparisons.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include <pixmill/pixmill.h>

namespace pixmill_test {

using Bytes = std::vector<unsigned char>;

// Every pixel of an image as a value; a write outside the image is dropped, a read there gives the
// fill pixel.
class Reference {
 public:
  Reference(Pxm::PixelType type, Pxm::Size size, uint32_t fill)
      : m_type(type), m_size(size), m_fill(fill), m_pixels(static_cast<std::size_t>(size.width) * size.height, fill) {}

  void put(int64_t x, int64_t y, uint32_t value) {
    if (x < 0 || y < 0 || x >= m_size.width || y >= m_size.height) return;
    m_pixels[static_cast<std::size_t>(y * m_size.width + x)] = value;
  }
  // The `count` pixels of `data` in the row layout, from column `first` of `row`.
  void put_row(int32_t row, int32_t first, int32_t count, const Bytes& data) {
    for (int32_t j = 0; j < count; ++j) put(int64_t{first} + j, row, decode(data, j));
  }
  void reset(uint32_t fill) {
    m_fill = fill;
    std::fill(m_pixels.begin(), m_pixels.end(), fill);
  }
  uint32_t at(int64_t x, int64_t y) const {
    if (x < 0 || y < 0 || x >= m_size.width || y >= m_size.height) return m_fill;
    return m_pixels[static_cast<std::size_t>(y * m_size.width + x)];
  }
  // Row y of the region of `width` columns from column `left`, as read_row gives it.
  Bytes row(int64_t left, int32_t width, int64_t y) const {
    Bytes out(Pxm::rowBytes(m_type, width), 0);
    for (int32_t j = 0; j < width; ++j) encode(out, j, at(left + j, y));
    return out;
  }
  // `values` in the row layout.
  Bytes encoded(const std::vector<uint32_t>& values) const {
    Bytes out(Pxm::rowBytes(m_type, static_cast<int32_t>(values.size())), 0);
    for (std::size_t j = 0; j < values.size(); ++j) encode(out, static_cast<int32_t>(j), values[j]);
    return out;
  }

  // Pixel j of `data` in the row layout.
  uint32_t decode(const Bytes& data, int32_t j) const {
    switch (m_type) {
      case Pxm::PixelType::bits1: return data[j / 8] >> (7 - j % 8) & 1;
      case Pxm::PixelType::bits8: return data[j];
      default: return data[4 * j] | data[4 * j + 1] << 8 | data[4 * j + 2] << 16 | uint32_t{data[4 * j + 3]} << 24;
    }
  }

 private:
  void encode(Bytes& out, int32_t j, uint32_t value) const {
    switch (m_type) {
      case Pxm::PixelType::bits1:
        if (value != 0) out[j / 8] |= static_cast<unsigned char>(0x80 >> (j % 8));
        return;
      case Pxm::PixelType::bits8:
        out[j] = static_cast<unsigned char>(value);
        return;
      default:
        for (int k = 0; k < 4; ++k) out[4 * j + k] = static_cast<unsigned char>(value >> (8 * k));
    }
  }

  Pxm::PixelType m_type;
  Pxm::Size m_size;
  uint32_t m_fill;
  std::vector<uint32_t> m_pixels;
};

}  // namespace pixmill_test

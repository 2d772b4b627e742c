// Compared_Image: an image under test and a plain pixel array fed the same writes, for the
// randomised comparisons; rows read from the image are compared with the array's, and a mismatch
// names the first pixel that differs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pixmill/pixmill.h>

#include "pixmill_fixture.h"
#include "reference_image.h"

namespace pixmill_test {

class Compared_Image {
 public:
  // An image of `type` and `size` in bands of 2^code rows, every pixel `fill`. `context` says,
  // in a failure message, what was being done.
  Compared_Image(Pxm::PixelType type, Pxm::Size size, uint32_t fill, int32_t code,
                 std::function<std::string()> context)
      : m_type(type),
        m_size(size),
        m_image(make_image(type, size, fill, code)),
        m_context(m_image->createContext(1, 4)),
        m_reference(type, size, fill),
        m_describe(std::move(context)) {
    // Regions may be wider than the image, by up to its width and a margin.
    m_buffer.setSize(Pxm::rowBytes(type, 2 * size.width + 200));
  }

  const Pxm::Image& image() const { return *m_image; }
  const Reference& reference() const { return m_reference; }

  void put(int32_t x, int32_t y, uint32_t v) {
    switch (m_type) {
      case Pxm::PixelType::bits1: m_context->put1(x, y, v); break;
      case Pxm::PixelType::bits8: m_context->put8(x, y, v); break;
      default: m_context->put32(x, y, v); break;
    }
    m_reference.put(x, y, v);
  }
  void put_row(int32_t y, int32_t first, const std::vector<uint32_t>& values) {
    if (values.empty()) return;
    const Bytes data = m_reference.encoded(values);
    const auto count = static_cast<int32_t>(values.size());
    m_context->putRow(y, first, count, data.data());
    m_reference.put_row(y, first, count, data);
  }
  void clear() {
    m_image->clear();
    m_reference.reset(m_image->fill_pixel().value());
  }
  void set_fill_pixel(uint32_t value) {
    Pxm::ImagePixel pixel(m_type);
    pixel.set_value(value);
    ASSERT_TRUE(m_image->set_fill_pixel(pixel));
    m_reference.reset(pixel.value());
  }

  // The first `rows` rows (at most its height) of the region of `width` columns and `height` rows
  // from `origin`, read and compared.
  void read(Pxm::Point origin, int32_t width, int32_t height, int32_t rows) {
    std::unique_ptr<Pxm::RowReader> reader(m_image->row_reader({width, height}, origin, 0));
    ASSERT_NE(reader, nullptr);
    for (int32_t y = 0; y < height && y < rows && !::testing::Test::HasFailure(); ++y) {
      ASSERT_TRUE(reader->read_row(m_buffer));
      expect_row(origin.x, width, int64_t{origin.y} + y);
    }
  }
  // A reader of the region left open while writes go on: read_open_row reads its next row.
  void open_reader(Pxm::Point origin, int32_t width, int32_t height) {
    m_open.reset(m_image->row_reader({width, height}, origin, 0));
    ASSERT_NE(m_open, nullptr);
    m_open_origin = origin;
    m_open_width = width;
    m_open_row = 0;
  }
  bool reader_open() const { return m_open != nullptr; }
  void close_reader() { m_open.reset(); }
  // The open reader's next row, compared; the reader is closed once it has no rows left.
  void read_open_row() {
    if (m_open->rows_left() <= 0) {
      m_open.reset();
      return;
    }
    ASSERT_TRUE(m_open->read_row(m_buffer));
    expect_row(m_open_origin.x, m_open_width, int64_t{m_open_origin.y} + m_open_row++);
  }
  void check_whole_image() { read({0, 0}, m_size.width, m_size.height, m_size.height); }

 private:
  // The row just read must be the reference's; otherwise the first pixel that differs is named.
  void expect_row(int64_t left, int32_t width, int64_t y) {
    const Bytes expected = m_reference.row(left, width, y);
    const Bytes actual(m_buffer.data(), m_buffer.data() + expected.size());
    if (actual == expected) return;
    int32_t j = 0;
    while (j < width && m_reference.decode(actual, j) == m_reference.decode(expected, j)) ++j;
    const std::string where = j < width ? "pixel (" + std::to_string(left + j) + ", " + std::to_string(y) + ") reads " +
                                              std::to_string(m_reference.decode(actual, j)) + ", expected " +
                                              std::to_string(m_reference.decode(expected, j))
                                        : "the padding bits of row " + std::to_string(y) + " are not 0";
    FAIL() << m_describe() << ": " << where << ", in a read of " << width << " columns from column " << left;
  }

  Pxm::PixelType m_type;
  Pxm::Size m_size;
  std::unique_ptr<Pxm::Image> m_image;
  std::unique_ptr<Pxm::ImageContext> m_context;
  Reference m_reference;
  std::function<std::string()> m_describe;
  Pxm::DataBuffer m_buffer;
  std::unique_ptr<Pxm::RowReader> m_open;
  Pxm::Point m_open_origin{0, 0};
  int32_t m_open_width = 0;
  int32_t m_open_row = 0;
};

}  // namespace pixmill_test

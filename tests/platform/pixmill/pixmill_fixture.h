// Fixture of the imaging library's tests: a clean test state, images made in one line, rows read
// back in one line, and a check that every object and block made by a test is gone at its end
// (mapped blocks included: none is in use, whatever is kept for reuse).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <pixmill/pixmill.h>
#include <pixmill_stub/state.h>

namespace pixmill_test {

// The data model of each pixel type, as the plug-in makes them (data type 3 with code and bits).
inline Pxm::DataModel model_of(Pxm::PixelType type) {
  switch (type) {
    case Pxm::PixelType::bits1: return Pxm::DataModel(3, 0, 1);
    case Pxm::PixelType::bits8: return Pxm::DataModel(3, 1, 8);
    default: return Pxm::DataModel(3, 3, 32);
  }
}

// An image of `type` and `size` whose fill pixel is `fill`, in bands of 2^code rows (the plug-in's 5:
// 32 rows).
inline std::unique_ptr<Pxm::Image> make_image(Pxm::PixelType type, Pxm::Size size, uint32_t fill = 0, int32_t code = 5) {
  Pxm::ImagePixel pixel(type);
  pixel.set_value(fill);
  return std::unique_ptr<Pxm::Image>(new Pxm::Image(size, model_of(type), pixel, code));
}

// Columns left to left + width - 1 of rows top to top + rows - 1 become the 8-bit `pixel`, one putRow
// of equal pixels a row, as the plug-in writes a filled shape.
inline void fill_rectangle(Pxm::ImageContext& context, int32_t left, int32_t top, int32_t width, int32_t rows,
                           uint8_t pixel) {
  const std::vector<uint8_t> row(static_cast<std::size_t>(width), pixel);
  for (int32_t y = top; y < top + rows; ++y) context.putRow(y, left, width, row.data());
}

// Every row of the region, as read_row gives them.
inline std::vector<std::vector<unsigned char>> read_rows(const Pxm::Image& image, Pxm::Size size, Pxm::Point origin) {
  std::unique_ptr<Pxm::RowReader> reader(image.row_reader(size, origin, 0));
  std::vector<std::vector<unsigned char>> rows;
  if (!reader) return rows;
  Pxm::DataBuffer buffer;
  if (!buffer.setSize(reader->row_bytes())) return rows;
  while (reader->rows_left() > 0 && reader->read_row(buffer)) {
    rows.emplace_back(buffer.data(), buffer.data() + buffer.size());
  }
  return rows;
}

// Bytes mapped for the images' blocks in use: not kept for reuse.
inline long long mapped_in_use() {
  return pixmill_stub::state().mapped_bytes - pixmill_stub::state().kept_bytes;
}

class PixmillTest : public ::testing::Test {
 protected:
  void SetUp() override { test_state::reset(); }
  void TearDown() override {
    const pixmill_stub::State& state = pixmill_stub::state();
    EXPECT_EQ(state.live_images, 0);
    EXPECT_EQ(state.live_contexts, 0);
    EXPECT_EQ(state.live_row_readers, 0);
    EXPECT_EQ(state.live_data_buffers, 0);
    EXPECT_EQ(state.live_blocks, 0);
    EXPECT_EQ(state.live_block_bytes, 0);
    EXPECT_EQ(state.live_index_bytes, 0);
    EXPECT_EQ(mapped_in_use(), 0) << "a mapped block is still in use";
    test_state::reset();
  }
};

}  // namespace pixmill_test

// Images: what they can be made from, the fill pixel and clear, contexts and row readers asked of
// them, data buffers, and the failures a test can ask for.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include <pixmill/pixmill.h>
#include <pixmill_stub/state.h>

#include "pixmill_fixture.h"

namespace {

using Pxm::PixelType;
using pixmill_test::make_image;
using pixmill_test::model_of;
using pixmill_test::PixmillTest;

// One row of the table below. The image is built from a model of `model_type` and a fill pixel of
// `pixel_type`, in bands of 2^tile_size_code rows; `implemented` says whether the image is
// expected to get an implementation.
struct MakeCase {
  const char* what;
  Pxm::Size size;
  PixelType model_type;
  PixelType pixel_type;
  int32_t tile_size_code;
  bool implemented;
};

// Taken together, the cases bound what is accepted: widths 1 to 16777216, a height short of
// INT_MAX, tile size codes 3 to 10, and a pixel of the model's own type. A zero, negative or
// larger value, or a mismatched pixel, leaves the image without an implementation.
TEST_F(PixmillTest, ImageHasAnImplementationOnlyWhenMadeFromSoundParts) {
  const MakeCase cases[] = {
      {"one pixel", {1, 1}, PixelType::bits32, PixelType::bits32, 5, true},
      {"widest", {16777216, 1}, PixelType::bits1, PixelType::bits1, 5, true},
      {"smallest bands, 8 rows", {40, 40}, PixelType::bits8, PixelType::bits8, 3, true},
      {"largest bands, 1024 rows", {40, 40}, PixelType::bits8, PixelType::bits8, 10, true},
      {"no columns", {0, 5}, PixelType::bits32, PixelType::bits32, 5, false},
      {"no rows", {5, 0}, PixelType::bits32, PixelType::bits32, 5, false},
      {"negative width", {-1, 5}, PixelType::bits32, PixelType::bits32, 5, false},
      {"too wide", {16777217, 1}, PixelType::bits32, PixelType::bits32, 5, false},
      {"too high", {1, INT_MAX}, PixelType::bits8, PixelType::bits8, 5, false},
      {"tile code too small", {8, 8}, PixelType::bits1, PixelType::bits1, 2, false},
      {"tile code too large", {8, 8}, PixelType::bits1, PixelType::bits1, 11, false},
      {"pixel of another type", {8, 8}, PixelType::bits32, PixelType::bits8, 5, false},
  };
  for (const MakeCase& c : cases) {
    const Pxm::ImagePixel pixel(c.pixel_type);
    // The image is built on the stack rather than through make_image, so a rejected case still
    // exists as an object. has_implementation and is_valid then report the rejection instead of a
    // null pointer.
    Pxm::Image image(c.size, model_of(c.model_type), pixel, c.tile_size_code);
    EXPECT_EQ(image.has_implementation(), c.implemented) << c.what;
    EXPECT_EQ(image.is_valid(), c.implemented) << c.what;
    // Access flag 1 is the one flag the refusal test below leaves accepted. The context and reader
    // are owned by unique_ptr, so each iteration releases them and TearDown's live counts can
    // reach zero.
    std::unique_ptr<Pxm::ImageContext> context(image.createContext(1, 4));
    EXPECT_EQ(context != nullptr, c.implemented) << c.what;
    // This asks for a one-pixel region at the origin with mode 0; mode 1 is refused further down.
    std::unique_ptr<Pxm::RowReader> reader(image.row_reader({1, 1}, {0, 0}, 0));
    EXPECT_EQ(reader != nullptr, c.implemented) << c.what;
  }
}

// The fill pixel is of type none, and the model is one that model_of never builds. The image
// refuses a fill pixel, but clear can still be called on it, and a read afterwards reports 0.
TEST_F(PixmillTest, ImageOfAModelOfNoTypeHasNoImplementation) {
  const Pxm::ImagePixel pixel(PixelType::none);
  Pxm::Image image({4, 4}, Pxm::DataModel(3, 2, 16), pixel, 5);
  EXPECT_FALSE(image.has_implementation());
  EXPECT_FALSE(image.set_fill_pixel(pixel));
  image.clear();
  EXPECT_EQ(pixmill_stub::pixel_at(image, 0, 0), 0u);
}

TEST_F(PixmillTest, ImageStartsAllFillPixelWithoutBlocks) {
  auto image = make_image(PixelType::bits32, {101, 51}, 0x00ABCDEF);
  ASSERT_TRUE(image->is_valid());
  EXPECT_EQ(image->size().width, 101);
  EXPECT_EQ(image->size().height, 51);
  EXPECT_EQ(image->pixel_type(), PixelType::bits32);
  EXPECT_EQ(image->fill_pixel().value(), 0x00ABCDEFu);
  EXPECT_EQ(pixmill_stub::block_count(*image), 0);
  // These are the four corners and one inside point; none of them was ever written.
  for (const auto& [x, y] : {std::pair{0, 0}, {100, 0}, {0, 50}, {100, 50}, {57, 33}}) {
    EXPECT_EQ(pixmill_stub::pixel_at(*image, x, y), 0x00ABCDEFu) << x << ", " << y;
  }
}

// The palette must outlive its model, because the model is destroyed before the palette is read.
// For entry 200 the colour is {200, 255 - 200 = 55, 9, 255}.
TEST_F(PixmillTest, PaletteImageKeepsThePaletteAfterTheModelGoes) {
  Pxm::RgbColor colors[256];
  for (int i = 0; i < 256; ++i) colors[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 9, 255};
  auto model = std::make_unique<Pxm::RgbPaletteModel>(256, colors);
  Pxm::ImagePixel zero(model->pixelType());
  zero.setToZero();
  Pxm::Image image({20, 10}, *model, zero, 5);
  model.reset();
  ASSERT_TRUE(image.is_valid());
  EXPECT_EQ(image.pixel_type(), PixelType::bits8);
  ASSERT_EQ(image.palette().size(), 256u);
  EXPECT_EQ(image.palette()[200], (Pxm::RgbColor{200, 55, 9, 255}));
  // An image whose model comes from model_of carries no palette at all.
  EXPECT_TRUE(make_image(PixelType::bits8, {2, 2})->palette().empty());
}

TEST_F(PixmillTest, ClearDropsEveryBlockAndTheImageReadsAsTheFillPixel) {
  auto image = make_image(PixelType::bits8, {100, 100}, 7);
  std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
  context->put8(0, 0, 1);
  context->put8(99, 99, 2);
  context->put8(50, 40, 3);
  // Bands of rows 0 to 31, 32 to 63 and 96 to 99 hold a list each, each in a block of its own.
  EXPECT_EQ(pixmill_stub::block_count(*image), 3);
  // clear releases the blocks but keeps the image and its fill pixel. The three written pixels
  // then read as 7, and the live block bytes drop to 0.
  image->clear();
  EXPECT_EQ(pixmill_stub::block_count(*image), 0);
  EXPECT_EQ(pixmill_stub::run_count(*image), 0);
  EXPECT_EQ(pixmill_stub::state().live_block_bytes, 0);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 0, 0), 7u);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 99, 99), 7u);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 50, 40), 7u);
  // The context made before the clear still works after it, and its write lands in a fresh run.
  context->put8(50, 40, 4);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 50, 40), 4u) << "the context still writes after a clear";
}

TEST_F(PixmillTest, SetFillPixelMakesEveryPixelTheNewFillWithoutTouchingPixels) {
  auto image = make_image(PixelType::bits32, {64, 64}, 0);
  std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
  context->put32(10, 10, 0x12345678);
  ASSERT_EQ(pixmill_stub::block_count(*image), 1);

  Pxm::ImagePixel white(PixelType::bits32);
  white.set_value(0x00FFFFFF);
  // A new fill pixel throws away every block instead of rewriting the stored pixels. The pixel
  // written at 10, 10 therefore now reads as white, the same as everywhere else.
  EXPECT_TRUE(image->set_fill_pixel(white));
  EXPECT_EQ(pixmill_stub::block_count(*image), 0);
  EXPECT_EQ(image->fill_pixel().value(), 0x00FFFFFFu);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 10, 10), 0x00FFFFFFu);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 63, 0), 0x00FFFFFFu);

  // Writing the fill pixel costs nothing; writing anything else takes a run.
  context->put32(20, 20, 0x00FFFFFF);
  EXPECT_EQ(pixmill_stub::block_count(*image), 0);
  // Zero was the old fill, but it is no longer the fill pixel. Writing it now needs a block with
  // one run, and only pixel 20, 20 changes; its neighbour 21, 20 still reads white.
  context->put32(20, 20, 0);
  EXPECT_EQ(pixmill_stub::block_count(*image), 1);
  EXPECT_EQ(pixmill_stub::run_count(*image), 1);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 20, 20), 0u);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 21, 20), 0x00FFFFFFu);
}

TEST_F(PixmillTest, SetFillPixelOfAnotherTypeIsRefusedAndChangesNothing) {
  auto image = make_image(PixelType::bits1, {16, 16}, 0);
  std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
  context->put1(3, 3, 1);
  Pxm::ImagePixel wrong(PixelType::bits8);
  wrong.set_value(1);
  // A fill pixel of the wrong type is refused. The old fill, the written pixel and its block are
  // all left exactly as they were.
  EXPECT_FALSE(image->set_fill_pixel(wrong));
  EXPECT_EQ(image->fill_pixel().value(), 0u);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 3, 3), 1u);
  EXPECT_EQ(pixmill_stub::block_count(*image), 1);
}

TEST_F(PixmillTest, PageImageMadeAsThePlugInMakesItIsZeroAndWritable) {
  // Model, zero pixel, image with tile size code 5, fill pixel, clear, model gone, context (1, 4).
  auto model = std::make_unique<Pxm::DataModel>(3, 3, 32);
  Pxm::ImagePixel zero(model->pixelType());
  zero.setToZero();
  // The model is reset before the context is made. This shows that the image keeps nothing of the
  // model that it needs later.
  std::unique_ptr<Pxm::Image> image(new Pxm::Image({101, 51}, *model, zero, 5));
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(image->set_fill_pixel(zero));
  image->clear();
  model.reset();
  std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
  ASSERT_NE(context, nullptr);
  EXPECT_TRUE(image->is_valid());
  // Pixel 100, 50 is the last column of the last row of the 101 x 51 image, so the write lands on
  // the image's far corner.
  context->put32(100, 50, 0x00010203);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 100, 50), 0x00010203u);
  EXPECT_EQ(pixmill_stub::pixel_at(*image, 99, 50), 0u);
}

TEST_F(PixmillTest, NoImageOnRequestWithEitherFormOfNew) {
  const auto model = model_of(PixelType::bits8);
  const Pxm::ImagePixel pixel(PixelType::bits8);
  {
    // While this guard is alive, the next image construction yields null. Both forms of new are
    // covered, and a failed construction leaves no live image behind.
    test_state::Failure failure(pixmill_stub::kImageNew);
    EXPECT_EQ(new Pxm::Image({4, 4}, model, pixel, 5), nullptr);
  }
  {
    test_state::Failure failure(pixmill_stub::kImageNew);
    EXPECT_EQ(new (std::nothrow) Pxm::Image({4, 4}, model, pixel, 5), nullptr);
  }
  EXPECT_EQ(pixmill_stub::state().live_images, 0);
  std::unique_ptr<Pxm::Image> image(new Pxm::Image({4, 4}, model, pixel, 5));
  EXPECT_NE(image, nullptr) << "the failure is withdrawn with its guard";
}

TEST_F(PixmillTest, InvalidImageContextAndRowReaderFailOnRequest) {
  auto image = make_image(PixelType::bits32, {8, 8});
  {
    // A Failure with no count fails only the next call of its kind. has_implementation is a
    // different call, so it still answers true while the guard is in place.
    test_state::Failure failure(pixmill_stub::kIsValid);
    EXPECT_FALSE(image->is_valid());
    EXPECT_TRUE(image->has_implementation());
    EXPECT_TRUE(image->is_valid()) << "a one-time failure is used up";
  }
  {
    // With from_then_on, every call fails for as long as the guard lives, not just the first one.
    test_state::Failure failure(pixmill_stub::kCreateContext, test_state::from_then_on());
    EXPECT_EQ(image->createContext(1, 4), nullptr);
    EXPECT_EQ(image->createContext(1, 4), nullptr);
  }
  {
    // With once(2), only the second call fails, so the first reader is made normally.
    test_state::Failure failure(pixmill_stub::kRowReader, test_state::once(2));
    std::unique_ptr<Pxm::RowReader> first(image->row_reader({8, 8}, {0, 0}, 0));
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(image->row_reader({8, 8}, {0, 0}, 0), nullptr);
  }
  std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
  EXPECT_NE(context, nullptr);
}

TEST_F(PixmillTest, ContextAndRowReaderAreRefusedForAccessFlagOrRegionTheyDoNotKnow) {
  auto image = make_image(PixelType::bits8, {8, 8});
  // Access flags other than 1 are refused, zero and negative ones included.
  for (const int32_t access : {0, 2, -1}) EXPECT_EQ(image->createContext(access, 4), nullptr) << access;
  EXPECT_EQ(image->row_reader({8, 8}, {0, 0}, 1), nullptr);
  // A region that is empty, has a negative size, or is more than 16777216 wide or high is refused
  // in either direction.
  for (const Pxm::Size size : {Pxm::Size{0, 8}, {8, 0}, {-8, 8}, {16777217, 1}, {1, 16777217}}) {
    EXPECT_EQ(image->row_reader(size, {0, 0}, 0), nullptr) << size.width << " x " << size.height;
  }
  // A refused request leaves no object alive behind it.
  EXPECT_EQ(pixmill_stub::state().live_contexts, 0);
  EXPECT_EQ(pixmill_stub::state().live_row_readers, 0);
}

TEST_F(PixmillTest, DataBufferIsZeroedAndEmptyWhenItCannotBeSized) {
  Pxm::DataBuffer buffer;
  EXPECT_EQ(buffer.data(), nullptr);
  EXPECT_EQ(buffer.size(), 0u);
  ASSERT_TRUE(buffer.setSize(16));
  EXPECT_EQ(buffer.size(), 16u);
  for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(buffer.data()[i], 0) << i;
  buffer.data()[3] = 9;
  // Shrinking the buffer zeroes it too: byte 3, set to 9 above, reads 0 afterwards.
  ASSERT_TRUE(buffer.setSize(8));
  EXPECT_EQ(buffer.data()[3], 0);
  {
    test_state::Failure failure(pixmill_stub::kSetSize);
    // When a resize fails, the buffer does not keep its previous 8 bytes; it becomes empty, with a
    // null data pointer and size 0.
    EXPECT_FALSE(buffer.setSize(32));
  }
  EXPECT_EQ(buffer.data(), nullptr);
  EXPECT_EQ(buffer.size(), 0u);
}

TEST_F(PixmillTest, LiveCountsFollowEveryObjectAndResetKeepsThem) {
  auto image = make_image(PixelType::bits8, {40, 40});
  std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
  std::unique_ptr<Pxm::RowReader> reader(image->row_reader({40, 40}, {0, 0}, 0));
  auto buffer = std::make_unique<Pxm::DataBuffer>();
  context->put8(39, 39, 5);
  // Column 40 lies one past the last column of the 40-wide image. This write is dropped and
  // counted in dropped_pixels rather than stored.
  context->put8(40, 0, 5);
  const pixmill_stub::State& state = pixmill_stub::state();
  EXPECT_EQ(state.live_images, 1);
  EXPECT_EQ(state.live_contexts, 1);
  EXPECT_EQ(state.live_row_readers, 1);
  EXPECT_EQ(state.live_data_buffers, 1);
  // The band of rows 32 to 39 holds one run, in the first block of its list: 256 bytes, less than
  // its pixels would take (8 x 40).
  EXPECT_EQ(state.live_blocks, 1);
  EXPECT_EQ(state.live_block_bytes, 256);
  EXPECT_EQ(state.dropped_pixels, 1);
  // reset clears counters such as dropped_pixels, but it keeps the live counts of objects and
  // blocks that still exist.
  test_state::reset();
  EXPECT_EQ(state.dropped_pixels, 0);
  EXPECT_EQ(state.live_images, 1);
  EXPECT_EQ(state.live_blocks, 1);
  // The objects are released in the reverse order of their making, the image last. After that
  // every live count, index bytes included, is back to 0.
  buffer.reset();
  reader.reset();
  context.reset();
  image.reset();
  EXPECT_EQ(state.live_images, 0);
  EXPECT_EQ(state.live_contexts, 0);
  EXPECT_EQ(state.live_row_readers, 0);
  EXPECT_EQ(state.live_data_buffers, 0);
  EXPECT_EQ(state.live_blocks, 0);
  EXPECT_EQ(state.live_index_bytes, 0);
}

}  // namespace

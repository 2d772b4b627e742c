// Raster_Buffer: the page image holder makes zeroed images of 1, 8 and 32 bits per pixel with a
// write context, ends without an image when one cannot be made, and releases what it holds.
#include <gtest/gtest.h>

#include <pixmill/pixmill.h>
#include <pixmill_stub/state.h>
#include <test_state/test_state.h>

#include "driver/raster_buffer.h"

namespace {

using Pxm::PixelType;

// SetUp resets the stub state and records the live image and context counts. TearDown then
// requires both counts back at those values, so every test must free whatever it made.
class Raster_Buffer_Test : public testing::Test {
 protected:
  void SetUp() override {
    test_state::reset();
    m_images = pixmill_stub::state().live_images;
    m_contexts = pixmill_stub::state().live_contexts;
  }
  void TearDown() override {
    test_state::reset();
    EXPECT_EQ(pixmill_stub::state().live_images, m_images) << "an image was left behind";
    EXPECT_EQ(pixmill_stub::state().live_contexts, m_contexts) << "a context was left behind";
  }
  // These counts are relative to SetUp: 1 after a create, and 0 again after a release or the
  // destructor.
  long images_made() const { return pixmill_stub::state().live_images - m_images; }
  long contexts_made() const { return pixmill_stub::state().live_contexts - m_contexts; }

  // A holder with an image, a context and no data model, of `width` x `height` pixels of `type`,
  // every pixel 0 and no block spent on them.
  static void expect_zero_image(const Raster_Buffer& buffer, int32_t width, int32_t height, PixelType type) {
    ASSERT_NE(buffer.image(), nullptr);
    EXPECT_NE(buffer.context(), nullptr);
    EXPECT_EQ(buffer.data_model(), nullptr);
    EXPECT_EQ(buffer.width(), width);
    EXPECT_EQ(buffer.height(), height);
    const Pxm::Image& image = *buffer.image();
    EXPECT_TRUE(image.is_valid());
    EXPECT_EQ(image.size().width, width);
    EXPECT_EQ(image.size().height, height);
    EXPECT_EQ(image.pixel_type(), type);
    EXPECT_EQ(image.fill_pixel().value(), 0u);
    EXPECT_EQ(pixmill_stub::block_count(image), 0);
    // Both opposite corners are read, so the whole width x height was made and zeroed.
    EXPECT_EQ(pixmill_stub::pixel_at(image, 0, 0), 0u);
    EXPECT_EQ(pixmill_stub::pixel_at(image, width - 1, height - 1), 0u);
  }

 private:
  long m_images = 0;
  long m_contexts = 0;
};

// A palette of 256 colours that differ from one another.
Page_Palette ramp_palette() {
  Page_Palette palette;
  for (int index = 0; index < 256; ++index) {
    palette[index] = Pxm::RgbColor{static_cast<uint8_t>(index), static_cast<uint8_t>(255 - index), 7, 255};
  }
  return palette;
}

TEST_F(Raster_Buffer_Test, ANewHolderIsEmptyAndReleasingItDoesNothing) {
  Raster_Buffer buffer;
  EXPECT_EQ(buffer.width(), 0);
  EXPECT_EQ(buffer.height(), 0);
  EXPECT_EQ(buffer.data_model(), nullptr);
  EXPECT_EQ(buffer.image(), nullptr);
  EXPECT_EQ(buffer.context(), nullptr);
  buffer.release();
  buffer.release();
  EXPECT_EQ(buffer.image(), nullptr);
  EXPECT_EQ(buffer.context(), nullptr);
}

TEST_F(Raster_Buffer_Test, EachKindMakesAZeroedImageOfItsDepth) {
  struct Kind_Case {
    int32_t kind;
    PixelType type;
  };
  // Kinds 0, 1 and 3 give 1, 8 and 32 bits per pixel.
  const Kind_Case cases[] = {{0, PixelType::bits1}, {1, PixelType::bits8}, {3, PixelType::bits32}};
  for (const Kind_Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Raster_Buffer buffer;
    buffer.create_image(101, 51, c.kind, 99, 3);  // the second kind is not used
    expect_zero_image(buffer, 101, 51, c.type);
    EXPECT_TRUE(buffer.image()->palette().empty());
    EXPECT_EQ(images_made(), 1);
    EXPECT_EQ(contexts_made(), 1);
  }
}

TEST_F(Raster_Buffer_Test, APaletteImageHasEightBitsAndThePalette) {
  Raster_Buffer buffer;
  const Page_Palette palette = ramp_palette();
  buffer.create_palette_image(33, 17, palette);
  expect_zero_image(buffer, 33, 17, PixelType::bits8);
  const std::vector<Pxm::RgbColor>& kept = buffer.image()->palette();
  ASSERT_EQ(kept.size(), 256u);
  EXPECT_EQ(kept[0], (Pxm::RgbColor{0, 255, 7, 255}));
  EXPECT_EQ(kept[200], (Pxm::RgbColor{200, 55, 7, 255}));
  EXPECT_EQ(kept[255], (Pxm::RgbColor{255, 0, 7, 255}));
}

TEST_F(Raster_Buffer_Test, TheContextWritesTheImage) {
  Raster_Buffer buffer;
  buffer.create_image(40, 40, 3, 3, 3);
  ASSERT_NE(buffer.context(), nullptr);
  // Writing the far corner, 39, 39, changes only that pixel. Its neighbour at 38, 39 stays 0.
  buffer.context()->put32(39, 39, 0x00FF00FFu);
  EXPECT_EQ(pixmill_stub::pixel_at(*buffer.image(), 39, 39), 0x00FF00FFu);
  EXPECT_EQ(pixmill_stub::pixel_at(*buffer.image(), 38, 39), 0u);
}

TEST_F(Raster_Buffer_Test, AnotherKindOrDataTypeGivesNoUsableImage) {
  // Kinds -1, 2 and 4 give neither an image nor a context.
  for (int32_t kind : {-1, 2, 4}) {
    Raster_Buffer buffer;
    buffer.create_image(10, 10, kind, kind, 3);
    EXPECT_EQ(buffer.image(), nullptr) << kind;
    EXPECT_EQ(buffer.context(), nullptr) << kind;
  }
  // A data type the library does not know gives an image without implementation and no context.
  Raster_Buffer buffer;
  buffer.create_image(10, 10, 3, 3, 1);
  ASSERT_NE(buffer.image(), nullptr);
  EXPECT_FALSE(buffer.image()->has_implementation());
  EXPECT_EQ(buffer.context(), nullptr);
}

TEST_F(Raster_Buffer_Test, SidesOutsideTheLibrarysRangeGiveNoImage) {
  // Zero, negative, one past kMaxSide and INT32_MAX sides are all refused by both kinds of create.
  // images_made() staying 0 shows no image was left half made.
  const int32_t sides[][2] = {{0, 10}, {10, 0}, {-5, 10}, {Pxm::Image::kMaxSide + 1, 1}, {1, INT32_MAX}};
  for (const auto& side : sides) {
    SCOPED_TRACE(testing::Message() << side[0] << " x " << side[1]);
    Raster_Buffer buffer;
    buffer.create_image(side[0], side[1], 1, 1, 3);
    EXPECT_EQ(buffer.image(), nullptr);
    EXPECT_EQ(buffer.context(), nullptr);
    buffer.create_palette_image(side[0], side[1], ramp_palette());
    EXPECT_EQ(buffer.image(), nullptr);
    EXPECT_EQ(buffer.context(), nullptr);
  }
  EXPECT_EQ(images_made(), 0);
}

TEST_F(Raster_Buffer_Test, TheLargestSideCostsNoBlock) {
  Raster_Buffer buffer;
  // kMaxSide x 2 at 1 bit is still accepted, zeroed and without blocks.
  buffer.create_image(Pxm::Image::kMaxSide, 2, 0, 0, 3);
  expect_zero_image(buffer, Pxm::Image::kMaxSide, 2, PixelType::bits1);
}

TEST_F(Raster_Buffer_Test, ImagesTheLibraryRefusesLeaveTheHolderWithoutOne) {
  Raster_Buffer buffer;
  {
    // Only while the Failure lives does the stub refuse to make an image; the holder is then left
    // with neither image nor context.
    test_state::Failure no_image(pixmill_stub::kImageNew);
    buffer.create_image(10, 10, 3, 3, 3);
    EXPECT_EQ(buffer.image(), nullptr);
    EXPECT_EQ(buffer.context(), nullptr);
  }
  {
    // When only the context is refused, the holder keeps the image it made but has no context. The
    // same holder is used for both calls.
    test_state::Failure no_context(pixmill_stub::kCreateContext);
    buffer.create_image(10, 10, 3, 3, 3);
    EXPECT_NE(buffer.image(), nullptr);
    EXPECT_EQ(buffer.context(), nullptr);
    EXPECT_EQ(buffer.data_model(), nullptr);
  }
}

// A second create releases the first image and its context, so both net counts stay at 1.
TEST_F(Raster_Buffer_Test, MakingAgainReplacesTheImage) {
  Raster_Buffer buffer;
  buffer.create_image(10, 10, 3, 3, 3);
  buffer.create_palette_image(20, 30, ramp_palette());
  EXPECT_EQ(images_made(), 1);
  EXPECT_EQ(contexts_made(), 1);
  expect_zero_image(buffer, 20, 30, PixelType::bits8);
}

// Release frees the image and context but keeps the width and height of the last create.
TEST_F(Raster_Buffer_Test, ReleaseFreesImageAndContextAndKeepsTheSizes) {
  Raster_Buffer buffer;
  buffer.create_image(12, 7, 1, 1, 3);
  buffer.release();
  EXPECT_EQ(images_made(), 0);
  EXPECT_EQ(contexts_made(), 0);
  EXPECT_EQ(buffer.image(), nullptr);
  EXPECT_EQ(buffer.context(), nullptr);
  EXPECT_EQ(buffer.width(), 12);
  EXPECT_EQ(buffer.height(), 7);
  buffer.release();  // a second release does nothing
  EXPECT_EQ(buffer.image(), nullptr);
  EXPECT_EQ(buffer.width(), 12);
}

// Leaving the scope destroys the holder, which frees its image and context, so both counts return
// to 0.
TEST_F(Raster_Buffer_Test, TheDestructorReleases) {
  {
    Raster_Buffer buffer;
    buffer.create_image(12, 7, 0, 0, 3);
    EXPECT_EQ(images_made(), 1);
  }
  EXPECT_EQ(images_made(), 0);
  EXPECT_EQ(contexts_made(), 0);
}

}  // namespace

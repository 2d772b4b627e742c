// Memory a band's list gives back is used again: a band drawn full of runs and covered whole, over
// and over, keeps its memory bounded, a band covered whole keeps only its list's first block, and
// bands that turn into pixels, short ones included, cost their pixels, not their pixels and a list's
// worth of memory each. Measured by the test state's live block bytes and mapped bytes, whatever the
// lists are kept in.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <pixmill/pixmill.h>
#include <pixmill_stub/state.h>

#include "pixmill_fixture.h"

namespace {

using Pxm::PixelType;
using pixmill_test::make_image;
using pixmill_test::mapped_in_use;
using pixmill_test::PixmillTest;

// 8-bit bands of 32 rows and 2048 columns: 64 KiB of pixels each.
constexpr int32_t kWidth = 2048;
constexpr long long kBandBytes = 32LL * kWidth;

// `dots` single pixels over band `band`, none beside the one before: each a run of its own.
void scatter(Pxm::ImageContext& context, int32_t band, int32_t dots) {
  for (int32_t k = 0; k < dots; ++k) context.put8(k * 7 % kWidth, 32 * band + k * 5 % 32, 9);
}

long long live_bytes() { return pixmill_stub::state().live_block_bytes; }

TEST_F(PixmillTest, ABandDrawnFullOfRunsAndCoveredWholeOverAndOverKeepsItsMemoryBounded) {
  auto image = make_image(PixelType::bits8, {kWidth, 64});
  std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
  const std::vector<uint8_t> row(kWidth, 3);
  long long after_few = 0;
  for (int repetition = 1; repetition <= 40; ++repetition) {
    // 600 runs: several kilobytes of list, well below the band's bound.
    scatter(*context, 0, 600);
    ASSERT_GE(pixmill_stub::run_count(*image), 600) << repetition;
    for (int32_t y = 0; y < 32; ++y) context->putRow(y, 0, kWidth, row.data());
    ASSERT_EQ(pixmill_stub::pixel_at(*image, 7, 5), 3u) << repetition;
    if (repetition == 4) after_few = live_bytes();
  }
  EXPECT_GT(after_few, 0);
  EXPECT_LE(live_bytes(), after_few) << "the lists' memory grew with the repetitions";
}

TEST_F(PixmillTest, BandsTurnedIntoPixelsOneAfterAnotherCostTheirPixelsAndNoMoreLists) {
  auto image = make_image(PixelType::bits8, {kWidth, 32 * 10});
  std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
  // 5000 runs take more than the band's 64 KiB of pixels: each band turns into pixels, giving back
  // the memory of its list.
  long long after_second = 0;
  for (int32_t band = 0; band < 10; ++band) {
    scatter(*context, band, 5000);
    ASSERT_EQ(pixmill_stub::run_count(*image), 0) << "band " << band << " turned into pixels";
    if (band == 1) after_second = live_bytes();
  }
  // Eight more bands of pixels, and at most one band's worth besides.
  EXPECT_LE(live_bytes() - after_second, 8 * kBandBytes + kBandBytes);
  EXPECT_GE(live_bytes() - after_second, 8 * kBandBytes);
}

TEST_F(PixmillTest, ABandCoveredWholeKeepsOnlyItsListsFirstBlock) {
  struct Case {
    const char* what;
    int32_t width;
    int32_t dots;
    long long list_bytes;  // before the cover
  };
  const Case cases[] = {
      {"a list in the heap", kWidth, 600, 16384},
      // 4096 columns: a band of 128 KiB, whose list of 5000 runs (80000 bytes) is mapped.
      {"a mapped list", 4096, 5000, 131072},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto image = make_image(PixelType::bits8, {c.width, 64});
    std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
    for (int32_t k = 0; k < c.dots; ++k) context->put8(2 * (k % (c.width / 2)), 2 * (k / (c.width / 2)), 9);
    ASSERT_EQ(live_bytes(), c.list_bytes);
    pixmill_test::fill_rectangle(*context, 0, 0, c.width, 32, 3);
    EXPECT_EQ(pixmill_stub::run_count(*image), 1);
    EXPECT_EQ(pixmill_stub::state().live_blocks, 1);
    EXPECT_EQ(live_bytes(), 256) << "the list's first block";
    EXPECT_EQ(mapped_in_use(), 0);
    EXPECT_EQ(pixmill_stub::pixel_at(*image, 0, 0), 3u);
    // Covered whole with the fill pixel, the band holds nothing.
    pixmill_test::fill_rectangle(*context, 0, 0, c.width, 32, 0);
    EXPECT_EQ(pixmill_stub::state().live_blocks, 0);
    EXPECT_EQ(pixmill_stub::pixel_at(*image, 0, 0), 0u);
  }
}

// The last band of an image whose height is no multiple of the band's turns into its pixels in a
// block of its own size, from a list that reached that size or from one still smaller; either way
// the image then holds that block and the scratch band, and nothing once it is cleared.
TEST_F(PixmillTest, AShortBandTurnedIntoPixelsHoldsItsPixelsAndNoList) {
  struct Case {
    const char* what;
    int32_t width;         // 32-bit pixels
    int32_t code;          // bands of 2^code rows
    int32_t short_rows;    // of the last band
    bool literal_rows;     // rows of literal pixels (the list grows past its size at a stroke), or dots
    long long band_bytes;  // a whole band's pixels, the scratch band
    long long short_bytes;
    long long mapped;      // bytes mapped for the two (whole pages)
  };
  const Case cases[] = {
      {"dots, the short band in the heap", 1000, 5, 5, false, 128000, 20000, 131072},
      {"literal rows, the short band in the heap", 1000, 5, 5, true, 128000, 20000, 131072},
      {"dots, the short band mapped", 4000, 5, 5, false, 512000, 80000, 512000 + 81920},
      {"literal rows, the short band mapped", 4000, 5, 5, true, 512000, 80000, 512000 + 81920},
      {"dots in a band of one row", 1000, 3, 1, false, 32000, 4000, 0},
      {"a literal row in a band of one row", 1000, 3, 1, true, 32000, 4000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t top = 2 << c.code;  // two whole bands above the short one
    auto image = make_image(PixelType::bits32, {c.width, top + c.short_rows}, 0, c.code);
    std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
    std::vector<uint32_t> row(static_cast<std::size_t>(c.width));
    const auto dot_x = [&](int32_t k) { return 2 * (k % (c.width / 2)); };
    const auto dot_y = [&](int32_t k) { return top + 2 * (k / (c.width / 2)); };
    // Writes until the band turns into its pixels: literal rows (two values alternating), or dots two
    // columns apart along every other row, each a run.
    int32_t written = 0;
    for (; pixmill_stub::run_count(*image) == written; ++written) {
      ASSERT_LT(written, 6000) << "the band never turned into pixels";
      if (c.literal_rows) {
        const int32_t y = written;
        for (int32_t x = 0; x < c.width; ++x) row[static_cast<std::size_t>(x)] = static_cast<uint32_t>((x + y) % 2 + 1);
        context->putRow(top + y, 0, c.width, row.data());
      } else {
        context->put32(dot_x(written), dot_y(written), 7);
      }
    }
    ASSERT_EQ(pixmill_stub::run_count(*image), 0);
    EXPECT_EQ(pixmill_stub::state().live_blocks, 2);
    EXPECT_EQ(live_bytes(), c.band_bytes + c.short_bytes);
    EXPECT_EQ(mapped_in_use(), c.mapped);
    if (c.literal_rows) {
      EXPECT_EQ(pixmill_stub::pixel_at(*image, 0, top + written - 1), static_cast<uint32_t>((written - 1) % 2 + 1));
      EXPECT_EQ(pixmill_stub::pixel_at(*image, 1, top), 2u);
    } else {
      EXPECT_EQ(pixmill_stub::pixel_at(*image, dot_x(written - 1), dot_y(written - 1)), 7u);
      EXPECT_EQ(pixmill_stub::pixel_at(*image, 1, top), 0u);
    }
    image->clear();
    EXPECT_EQ(pixmill_stub::state().live_blocks, 0);
    EXPECT_EQ(live_bytes(), 0);
    EXPECT_EQ(mapped_in_use(), 0);
  }
}

}  // namespace

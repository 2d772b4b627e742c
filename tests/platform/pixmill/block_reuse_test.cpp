// Memory a band's list gives back is used again: a band drawn full of runs and covered whole, over
// and over, keeps its memory bounded, and bands that turn into pixels one after the other cost their
// pixels, not their pixels and a list's worth of memory each. Measured by the test state's live
// block bytes, whatever the lists are kept in.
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

}  // namespace

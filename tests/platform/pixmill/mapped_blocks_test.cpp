// Where an image's blocks come from: small ones from the heap and large ones mapped, at a sixteenth
// of a band or 64 KiB when that is more; mapped blocks freed are kept, up to 16 MiB of all images
// together, each for the next block of its own size. Measured by the test state's mapped and kept
// bytes (whole pages); each test starts with nothing kept.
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

constexpr long long kMiB = 1 << 20;

long long mapped() { return pixmill_stub::state().mapped_bytes; }
long long kept() { return pixmill_stub::state().kept_bytes; }

TEST_F(PixmillTest, BlocksUpToASixteenthOfABandOr64KiBComeFromTheHeapAndLargerOnesAreMapped) {
  // Single pixels two columns apart along rows 0, 2, ...: a run of 16 bytes each, the list's block
  // doubling from 256 bytes.
  struct Case {
    const char* what;
    PixelType type;
    int32_t width;
    int32_t heap_runs;        // the most runs whose list stays in the heap
    long long heap_bytes;     // their block
    long long mapped_bytes;   // the block of one run more
  };
  const Case cases[] = {
      // 4096 x 32 bytes = 128 KiB a band: its sixteenth is below 64 KiB.
      {"a band of 128 KiB", PixelType::bits8, 4096, 4096, 64 * 1024, 128 * 1024},
      // 32768 x 32 x 4 bytes = 4 MiB a band: its sixteenth is 256 KiB.
      {"a band of 4 MiB", PixelType::bits32, 32768, 16384, 256 * 1024, 512 * 1024},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto image = make_image(c.type, {c.width, 32});
    std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
    const int32_t per_row = c.width / 2;
    const auto dot = [&](int32_t k) {
      const int32_t x = 2 * (k % per_row);
      const int32_t y = 2 * (k / per_row);
      if (c.type == PixelType::bits8) {
        context->put8(x, y, 9);
      } else {
        context->put32(x, y, 9);
      }
    };
    for (int32_t k = 0; k < c.heap_runs; ++k) dot(k);
    ASSERT_EQ(pixmill_stub::run_count(*image), c.heap_runs);
    EXPECT_EQ(pixmill_stub::state().live_block_bytes, c.heap_bytes);
    EXPECT_EQ(mapped_in_use(), 0);
    const long long kept_before = kept();
    dot(c.heap_runs);
    EXPECT_EQ(pixmill_stub::state().live_blocks, 1);
    EXPECT_EQ(pixmill_stub::state().live_block_bytes, c.mapped_bytes);
    EXPECT_EQ(mapped_in_use(), c.mapped_bytes);
    EXPECT_EQ(kept(), kept_before) << "the heap block went back to the heap";
  }
}

// A 32-bit image of one band of 32 rows, `width` columns, whose scratch band (width x 128 bytes) is
// taken: its list has more runs than a row has eighths, so a row read plays it back.
std::unique_ptr<Pxm::Image> image_with_scratch_band(int32_t width) {
  auto image = make_image(PixelType::bits32, {width, 32});
  std::unique_ptr<Pxm::ImageContext> context(image->createContext(1, 4));
  for (int32_t k = 0; k <= width / 8; ++k) context->put32(2 * k, 0, 9);
  EXPECT_EQ(pixmill_test::read_rows(*image, {4, 1}, {0, 0}).size(), 1u);
  return image;
}

TEST_F(PixmillTest, FreedMappedBlocksAreKeptUpTo16MiBAndServeTheNextOfTheirSize) {
  // Scratch bands of 8192 x 128 bytes: 1 MiB each.
  std::vector<std::unique_ptr<Pxm::Image>> images;
  for (int i = 0; i < 20; ++i) images.push_back(image_with_scratch_band(8192));
  EXPECT_EQ(mapped(), 20 * kMiB);
  EXPECT_EQ(kept(), 0);
  images.clear();
  EXPECT_EQ(kept(), 16 * kMiB) << "sixteen kept, four unmapped";
  EXPECT_EQ(mapped(), 16 * kMiB);
  // Sixteen blocks of the size come from those kept; the seventeenth is mapped.
  for (int i = 0; i < 16; ++i) images.push_back(image_with_scratch_band(8192));
  EXPECT_EQ(kept(), 0);
  EXPECT_EQ(mapped(), 16 * kMiB);
  images.push_back(image_with_scratch_band(8192));
  EXPECT_EQ(mapped(), 17 * kMiB);
}

TEST_F(PixmillTest, AKeptBlockServesNoBlockOfAnotherSize) {
  image_with_scratch_band(8192).reset();
  ASSERT_EQ(kept(), kMiB);
  // A block of half the size is mapped anew; the kept one waits for its own size.
  auto half = image_with_scratch_band(4096);
  EXPECT_EQ(kept(), kMiB);
  EXPECT_EQ(mapped(), kMiB + kMiB / 2);
  auto whole = image_with_scratch_band(8192);
  EXPECT_EQ(kept(), 0);
  EXPECT_EQ(mapped(), kMiB + kMiB / 2);
}

}  // namespace

// The preview read from a printer stream as it is written: the first page that holds a row,
// reduced by the smallest whole factor that fits, whatever pieces the stream comes in, and nothing
// read after that page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "host/page_preview.h"
#include "host/png_image.h"
#include "host/test_support/temp_layout.h"
#include "png_pixels.h"
#include "stream_bytes.h"

namespace {

// A job with a page started, ready for bands.
Bytes job_and_page() {
  return Bytes{}.record('J').record('P').record('F', Bytes{}.text("page").u16(0));
}

// A full band of `rows` rows of `width` pixels at page row `top`, each row from `pixel(x, y)`
// sent as literal runs of at most 64 pixels.
Bytes band(int32_t width, int32_t top, int32_t rows, uint32_t (*pixel)(int32_t, int32_t)) {
  Bytes payload;
  payload.rect(0, 0, width, rows).u32(static_cast<uint32_t>(width) * 4).u32(0).rect(0, top, width, top + rows);
  payload.u32(0).u32(0).u32(0);
  for (int32_t y = top; y < top + rows; ++y) {
    payload.u8('R');
    for (int32_t x = 0; x < width; x += 64) {
      const int32_t count = std::min(64, width - x);
      payload.u8(static_cast<uint8_t>((count - 1) << 1));
      for (int32_t i = 0; i < count; ++i) payload.u32(pixel(x + i, y));
    }
  }
  return Bytes{}.record('B', payload);
}

// Colours that differ from pixel to pixel and row to row, red lowest.
uint32_t pattern(int32_t x, int32_t y) {
  return static_cast<uint32_t>((x * 7 + y * 3) & 0xFF) | static_cast<uint32_t>((x * 5 + y * 11) & 0xFF) << 8 |
         static_cast<uint32_t>((x ^ y) & 0xFF) << 16;
}
uint32_t blue(int32_t, int32_t) { return 0xFF0000; }

struct Written {
  std::string error;
  std::optional<Png_Image> image;
};

// The preview of `stream`, fed in pieces of `piece` bytes, written to a PNG and read back.
Written preview_of(const std::string& stream, int64_t page_rows, size_t piece) {
  Page_Preview preview(page_rows);
  for (size_t at = 0; at < stream.size(); at += piece) preview.take(stream.data() + at, std::min(piece, stream.size() - at));
  TempLayout layout;
  const std::filesystem::path png = layout.path("p.png");
  std::FILE* file = std::fopen(png.c_str(), "wb");
  Written written;
  const bool ok = preview.write(file, png, "out.prn", written.error);
  std::fclose(file);
  if (ok) written.image = read_png(png, written.error);
  return written;
}

// The mean of the block of page pixels that preview pixel (x, y) stands for, by the pattern.
uint32_t block_mean(int32_t x, int32_t y, int32_t factor, int32_t width, int32_t height) {
  uint64_t sums[3] = {};
  int64_t count = 0;
  for (int32_t row = y * factor; row < std::min(height, (y + 1) * factor); ++row) {
    for (int32_t column = x * factor; column < std::min(width, (x + 1) * factor); ++column) {
      const uint32_t pixel = pattern(column, row);
      for (int c = 0; c < 3; ++c) sums[c] += pixel >> (8 * c) & 0xFF;
      ++count;
    }
  }
  uint32_t mean = 0xFF000000;
  for (int c = 0; c < 3; ++c) mean |= static_cast<uint32_t>((sums[c] + static_cast<uint64_t>(count) / 2) / count) << (8 * c);
  return mean;
}

// 8193 columns are over 4096: thirds, rounded up; seven rows make three preview rows, the last of
// one page row.
TEST(PagePreview, AWidePageIsReducedByTheSmallestWholeFactorInAnyPieces) {
  constexpr int32_t kWidth = 8193;
  const std::string stream = job_and_page().data + band(kWidth, 0, 4, pattern).data + band(kWidth, 4, 3, pattern).data +
                             Bytes{}.record('E', Bytes{}.u32(2).u32(7)).record('Z', Bytes{}.u32(1)).data;
  for (const size_t piece : {size_t{1}, size_t{5}, size_t{4096}, stream.size()}) {
    SCOPED_TRACE("pieces of " + std::to_string(piece));
    const Written written = preview_of(stream, 7, piece);
    ASSERT_TRUE(written.image) << written.error;
    ASSERT_EQ(written.image->width, 2731);
    ASSERT_EQ(written.image->height, 3);
    for (int32_t y = 0; y < 3; ++y) {
      for (int32_t x : {0, 1, 1000, 2729, 2730}) {
        EXPECT_EQ(pixel_at(*written.image, x, y), block_mean(x, y, 3, kWidth, 7)) << x << ", " << y;
      }
    }
  }
}

// The page's height alone can set the factor: a page of 4097 rows, of which the job sent 3 before it
// was cut short, is halved.
TEST(PagePreview, APageCutShortShowsItsRowsAtTheFactorOfTheWholePage) {
  const std::string stream = job_and_page().data + band(5, 0, 3, pattern).data;
  const Written written = preview_of(stream, 4097, 7);
  ASSERT_TRUE(written.image) << written.error;
  EXPECT_EQ(written.image->width, 3);
  EXPECT_EQ(written.image->height, 2);
  EXPECT_EQ(pixel_at(*written.image, 2, 1), block_mean(2, 1, 2, 5, 3));
}

// A page that reached the printer without a row (a plot cancelled at once) is passed over, and
// nothing after the previewed page is read, not even bytes that are no stream.
TEST(PagePreview, TheFirstPageWithARowIsShownAndNothingAfterItIsRead) {
  const std::string stream =
      job_and_page().record('E', Bytes{}.u32(0).u32(0)).record('P').record('F', Bytes{}.text("page").u16(0)).data +
      band(4, 0, 2, blue).data + Bytes{}.record('E', Bytes{}.u32(1).u32(2)).record('P').u8('?').u8('?').data;
  const Written written = preview_of(stream, 2, 3);
  ASSERT_TRUE(written.image) << written.error;
  EXPECT_EQ(written.image->width, 4);
  EXPECT_EQ(written.image->height, 2);
  EXPECT_EQ(pixel_at(*written.image, 3, 1), 0xFFFF0000u);
}

struct Refused {
  const char* what;
  std::string stream;
  int64_t page_rows;
  const char* error;
};
void PrintTo(const Refused& c, std::ostream* out) { *out << c.what; }

class RefusedPreview : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedPreview, SaysWhy) {
  const Written written = preview_of(GetParam().stream, GetParam().page_rows, 2);
  EXPECT_FALSE(written.image);
  EXPECT_EQ(written.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, RefusedPreview,
    ::testing::Values(
        Refused{"no_row", job_and_page().record('E', Bytes{}.u32(0).u32(0)).record('Z', Bytes{}.u32(1)).data, 10,
                "no row of a page reached the printer"},
        Refused{"more_rows_than_the_page", job_and_page().data + band(4, 0, 3, blue).data, 2,
                "the page sends more than its 2 rows"},
        Refused{"bands_of_other_columns",
                job_and_page().data + band(4, 0, 1, blue).data + band(5, 1, 1, blue).data, 10,
                "the page's bands cover different columns"},
        Refused{"cut_within_a_record", (job_and_page().data + band(4, 0, 2, blue).data).substr(0, 60), 10,
                "out.prn is no printer stream: byte 23: record longer than the stream"},
        Refused{"not_a_stream", std::string("JUNK"), 10,
                "out.prn is no printer stream: byte 0: record header cut short"}),
    [](const ::testing::TestParamInfo<Refused>& info) { return std::string(info.param.what); });

}  // namespace

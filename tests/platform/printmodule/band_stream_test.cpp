// Bands reach the stream run-length coded, come back through the decoder pixel for pixel, and every
// entry point hands its output back in several pieces.
#include <algorithm>
#include <cstdint>

#include "print_job_fixture.h"

namespace {

constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kBlack = 0x00000000;

// A pattern with runs, lone pixels and a colour that changes with the row.
uint32_t pattern(int32_t x, int32_t y) {
  if (x % 7 == 3) return 0x000000FFu + static_cast<uint32_t>(y << 8);
  if (x < 20) return kBlack;
  return x % 2 ? 0x00123456u : kWhite;
}

TEST_F(PrintJobTest, BandsComeBackPixelForPixel) {
  open_page();
  const int32_t width = 50;
  // Two two-row bands, then a lone last row, as for a page of 5 rows.
  for (int32_t top = 0; top < 4; top += 2) {
    Band_Bytes band(width, 2, 0);
    for (int32_t y = 0; y < 2; ++y) {
      for (int32_t x = 0; x < width; ++x) band.pixel(x, y) = pattern(x, top + y);
    }
    band.set_page_top(top);
    ASSERT_EQ(band_out(band), 0);
  }
  Band_Bytes last(width, 1, 0);
  for (int32_t x = 0; x < width; ++x) last.pixel(x, 0) = pattern(x, 4);
  last.set_page_top(4);
  ASSERT_EQ(band_out(last), 0);
  ASSERT_EQ(TerminatePage(handle_), 0);

  const printer_stream::Stream stream = decoded();
  ASSERT_EQ(stream.jobs.size(), 1u);
  ASSERT_EQ(stream.jobs[0].pages.size(), 1u);
  const printer_stream::Page& page = stream.jobs[0].pages[0];
  EXPECT_TRUE(page.ended);
  ASSERT_EQ(page.bands.size(), 3u);
  EXPECT_FALSE(page.bands[0].follows_previous);
  EXPECT_TRUE(page.bands[1].follows_previous);
  EXPECT_FALSE(page.bands[2].follows_previous);  // one row high: sent in full
  EXPECT_EQ(page.bands[1].page, (printer_stream::Rect{0, 2, 50, 4}));
  EXPECT_EQ(page.bands[2].band, (printer_stream::Rect{0, 0, 50, 1}));
  EXPECT_EQ(page.bands[2].page, (printer_stream::Rect{0, 4, 50, 5}));
  EXPECT_EQ(page.bands[2].stride, 200);
  EXPECT_EQ(page.rows.size(), 5u);
  EXPECT_EQ(printer_stream::compare_pixels(page, pattern), "");
  // The comparison names the first pixel that differs.
  EXPECT_EQ(printer_stream::compare_pixels(
                page, [](int32_t x, int32_t y) { return x == 25 && y == 3 ? kBlack : pattern(x, y); }),
            "band 1 pixel (25, 1): 0x00123456, expected 0x00000000");
}

// A band is sent as following the previous one ('b', its geometry left out) only when it has the
// previous band's geometry and takes up the page rows right below it; a band at any other page row,
// or with other geometry, is sent in full and lands where it was put.
TEST_F(PrintJobTest, OnlyABandRightBelowThePreviousOneWithItsGeometryFollowsIt) {
  struct Case {
    const char* what;
    int32_t page_left;  // the second band's
    int32_t page_top;
    int32_t extra;
    bool follows;
  };
  const Case cases[] = {
    {"right below", 0, 6, 0, true},
    {"a row further down", 0, 7, 0, false},
    {"a row higher, over the previous band's last row", 0, 5, 0, false},
    {"at the previous band's rows", 0, 4, 0, false},
    {"above the previous band", 0, 0, 0, false},
    {"right below but further right", 3, 6, 0, false},
    {"right below with another extra value", 0, 6, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    captured() = Captured{};
    open_page();
    const int32_t width = 20;
    Band_Bytes first(width, 2, kWhite);
    first.pixel(1, 0) = kBlack;
    first.set_page_top(4);
    ASSERT_EQ(band_out(first), 0);
    Band_Bytes second(width, 2, kWhite);
    second.pixel(2, 1) = kBlack;
    second.page_rect.i32(0x0, c.page_left);
    second.page_rect.i32(0x8, c.page_left + width);
    second.set_page_top(c.page_top);
    second.extra.i32(0x0, c.extra);
    ASSERT_EQ(band_out(second), 0);
    ASSERT_EQ(TerminatePage(handle_), 0);
    ASSERT_EQ(DestroyJob(handle_), 0);
    const printer_stream::Stream stream = decoded();
    const printer_stream::Page& page = stream.jobs.at(0).pages.at(0);
    ASSERT_EQ(page.bands.size(), 2u);
    EXPECT_EQ(page.bands[1].follows_previous, c.follows);
    EXPECT_EQ(page.bands[1].page, (printer_stream::Rect{c.page_left, c.page_top, c.page_left + width, c.page_top + 2}));
    EXPECT_EQ(page.bands[1].extra[0], c.extra);
    EXPECT_EQ(page.pixel(1, 2, 1), kBlack);
    EXPECT_EQ(page.pixel(1, 1, 0), kWhite);
  }
}

// The band within the buffer may start right of and below the buffer's first pixel.
TEST_F(PrintJobTest, BandIsReadAtItsPlaceInTheBuffer) {
  open_page();
  Band_Bytes band(6, 3, kWhite);
  band.pixel(2, 1) = kBlack;
  band.band_rect.i32(0x0, 2);
  band.band_rect.i32(0x4, 1);
  band.band_rect.i32(0x8, 4);
  band.band_rect.i32(0xC, 2);
  band.page_rect.i32(0x0, 10);
  band.page_rect.i32(0x4, 7);
  band.page_rect.i32(0x8, 12);
  band.page_rect.i32(0xC, 8);
  ASSERT_EQ(band_out(band), 0);
  const printer_stream::Stream stream = decoded();
  const printer_stream::Page& page = stream.jobs.at(0).pages.at(0);
  ASSERT_EQ(page.bands.size(), 1u);
  EXPECT_EQ(page.bands[0].page, (printer_stream::Rect{10, 7, 12, 8}));
  EXPECT_EQ(page.pixel(0, 0, 0), kBlack);
  EXPECT_EQ(page.pixel(0, 1, 0), kWhite);
}

TEST_F(PrintJobTest, BlankBandsCostAFewBytes) {
  open_page();
  Band_Bytes band(5952, 2, kWhite);
  size_t before = captured().bytes.size();
  ASSERT_EQ(band_out(band), 0);
  // Header 5, geometry 52, a row of one run ('R', a 2-byte run header, the pixel) and a repeated row.
  EXPECT_EQ(captured().bytes.size() - before, 5u + 52u + (1u + 2u + 4u) + 1u);
  before = captured().bytes.size();
  band.set_page_top(2);
  ASSERT_EQ(band_out(band), 0);
  EXPECT_EQ(captured().bytes.size() - before, 7u);  // header and two repeated rows
}

// A2 at 720 dots per inch, printable 11738 x 16670 dots, sent two rows at a time from one buffer.
TEST_F(PrintJobTest, BlankA2PageCostsKilobytes) {
  open_page();
  const int32_t width = 11738;
  const int32_t height = 16670;
  Band_Bytes band(width, 2, kWhite);
  for (int32_t top = 0; top < height; top += 2) {
    band.set_page_top(top);
    ASSERT_EQ(band_out(band), 0);
  }
  ASSERT_EQ(TerminatePage(handle_), 0);
  ASSERT_EQ(DestroyJob(handle_), 0);
  EXPECT_LT(captured().bytes.size(), 64u * 1024u);
  const printer_stream::Stream stream = decoded();
  const printer_stream::Page& page = stream.jobs.at(0).pages.at(0);
  EXPECT_EQ(page.bands.size(), 8335u);
  EXPECT_EQ(page.rows.size(), 16670u);
  ASSERT_EQ(page.distinct_rows.size(), 1u);
  EXPECT_EQ(std::count(page.distinct_rows[0].begin(), page.distinct_rows[0].end(), kWhite), width);
  EXPECT_EQ(page.bands.back().page, (printer_stream::Rect{0, 16668, width, 16670}));
}

TEST_F(PrintJobTest, EveryEntryPointHandsBackSeveralPieces) {
  auto pieces_of = [](auto&& call) {
    const size_t before = captured().pieces.size();
    EXPECT_EQ(call(), 0);
    return captured().pieces.size() - before;
  };
  EXPECT_GE(pieces_of([&] { return init_job(); }), 2u);
  EXPECT_GE(pieces_of([&] { return init_page(); }), 2u);
  Band_Bytes band(8, 2, kWhite);
  EXPECT_GE(pieces_of([&] { return band_out(band); }), 2u);
  EXPECT_GE(pieces_of([&] { return TerminatePage(handle_); }), 2u);
  EXPECT_GE(pieces_of([&] { return DestroyJob(handle_); }), 2u);
  EXPECT_TRUE(std::all_of(captured().contexts.begin(), captured().contexts.end(), [](int32_t c) { return c == 0; }));
}

// A band of distinct pixels is larger than a piece: it comes back in pieces of at most 4096 bytes.
TEST_F(PrintJobTest, LargeBandIsCutIntoPieces) {
  open_page();
  Band_Bytes band(3000, 2, 0);
  for (int32_t y = 0; y < 2; ++y) {
    for (int32_t x = 0; x < 3000; ++x) band.pixel(x, y) = static_cast<uint32_t>(x * 2 + y);
  }
  const size_t first = captured().pieces.size();
  ASSERT_EQ(band_out(band), 0);
  const std::vector<int32_t> pieces(captured().pieces.begin() + static_cast<long>(first), captured().pieces.end());
  ASSERT_GE(pieces.size(), 7u);  // 5 + 2 x (1 + 2 x 2 + 3000 x 4) bytes and more
  EXPECT_EQ(pieces[0], 5);
  EXPECT_TRUE(std::all_of(pieces.begin(), pieces.end(), [](int32_t size) { return size > 0 && size <= 4096; }));
  const printer_stream::Stream stream = decoded();
  const printer_stream::Page& page = stream.jobs.at(0).pages.at(0);
  EXPECT_EQ(printer_stream::compare_pixels(page, [](int32_t x, int32_t y) { return static_cast<uint32_t>(x * 2 + y); }),
            "");
}

}  // namespace

// Bands reach the stream run-length coded, come back through the decoder pixel for pixel, and every
// entry point hands its output back in several pieces.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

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
// previous band's geometry (band rectangle, stride, argument, extra values) and takes up the page
// rows right below it; a band that differs in any of them is sent in full and decodes to its own.
TEST_F(PrintJobTest, OnlyABandRightBelowThePreviousOneWithItsGeometryFollowsIt) {
  constexpr int32_t kWidth = 20;
  // Both bands lie in buffers of 3 lines; the first is at the buffer's top left, 2 columns narrower.
  struct Geometry {
    int32_t buffer_width = kWidth + 2;
    int32_t band_left = 0, band_top = 0;
    int32_t page_left = 0, page_top = 4;
    int32_t argument = 0;
    std::array<int32_t, 3> extra = {0, 0, 0};
  };
  struct Case {
    const char* what;
    Geometry second;
    bool follows;
  };
  const auto below = [](auto change) {
    Geometry g;
    g.page_top = 6;
    change(g);
    return g;
  };
  const Case cases[] = {
      {"right below", below([](Geometry&) {}), true},
      {"a row further down", below([](Geometry& g) { g.page_top = 7; }), false},
      {"a row higher, over the previous band's last row", below([](Geometry& g) { g.page_top = 5; }), false},
      {"at the previous band's rows", below([](Geometry& g) { g.page_top = 4; }), false},
      {"above the previous band", below([](Geometry& g) { g.page_top = 0; }), false},
      {"right below but further right", below([](Geometry& g) { g.page_left = 3; }), false},
      {"right below with another first extra value", below([](Geometry& g) { g.extra[0] = 1; }), false},
      {"right below with another second extra value", below([](Geometry& g) { g.extra[1] = -7; }), false},
      {"right below with another third extra value", below([](Geometry& g) { g.extra[2] = 65536; }), false},
      {"right below with another argument", below([](Geometry& g) { g.argument = 3; }), false},
      {"right below from a wider buffer", below([](Geometry& g) { g.buffer_width = kWidth + 3; }), false},
      {"right below from further right in the buffer", below([](Geometry& g) { g.band_left = 1; }), false},
      {"right below from lower in the buffer", below([](Geometry& g) { g.band_top = 1; }), false},
  };
  const auto place = [](Band_Bytes& band, const Geometry& g) {
    band.band_rect.i32(0x0, g.band_left);
    band.band_rect.i32(0x4, g.band_top);
    band.band_rect.i32(0x8, g.band_left + kWidth);
    band.band_rect.i32(0xC, g.band_top + 2);
    band.page_rect.i32(0x0, g.page_left);
    band.page_rect.i32(0x4, g.page_top);
    band.page_rect.i32(0x8, g.page_left + kWidth);
    band.page_rect.i32(0xC, g.page_top + 2);
    band.argument = g.argument;
    for (size_t i = 0; i < 3; ++i) band.extra.i32(4 * i, g.extra[i]);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    captured() = Captured{};
    open_page();
    const Geometry first_geometry;
    Band_Bytes first(first_geometry.buffer_width, 3, kWhite);
    place(first, first_geometry);
    first.pixel(1, 0) = kBlack;
    ASSERT_EQ(band_out(first), 0);
    const Geometry& g = c.second;
    Band_Bytes second(g.buffer_width, 3, kWhite);
    place(second, g);
    second.pixel(g.band_left + 2, g.band_top + 1) = kBlack;
    ASSERT_EQ(band_out(second), 0);
    ASSERT_EQ(TerminatePage(handle_), 0);
    ASSERT_EQ(DestroyJob(handle_), 0);
    const printer_stream::Stream stream = decoded();
    const printer_stream::Page& page = stream.jobs.at(0).pages.at(0);
    ASSERT_EQ(page.bands.size(), 2u);
    const printer_stream::Band& sent = page.bands[1];
    EXPECT_EQ(sent.follows_previous, c.follows);
    EXPECT_EQ(sent.band, (printer_stream::Rect{g.band_left, g.band_top, g.band_left + kWidth, g.band_top + 2}));
    EXPECT_EQ(sent.stride, g.buffer_width * 4);
    EXPECT_EQ(sent.argument, g.argument);
    EXPECT_EQ(sent.page, (printer_stream::Rect{g.page_left, g.page_top, g.page_left + kWidth, g.page_top + 2}));
    EXPECT_EQ(sent.extra, g.extra);
    EXPECT_EQ(page.pixel(1, 2, 1), kBlack);
    EXPECT_EQ(page.pixel(1, 1, 0), kWhite);
  }
}

// A run's header takes one byte more from a coded value of 128 and of 16384 on: literal spans of 65
// and 8193 pixels, repeats of 65 and 8193 (and every length beside them) come back pixel for pixel,
// at a row's start, its end and between spans of the other kind.
TEST_F(PrintJobTest, RunsAndLiteralSpansOfEveryLengthAroundTheHeaderBoundariesComeBackPixelForPixel) {
  const std::vector<int32_t> lengths = {1, 2, 3, 63, 64, 65, 66, 127, 128, 129, 8191, 8192, 8193, 8194, 16384};
  // Band b (page rows 2b and 2b + 1) holds four spans of lengths[b] pixels: literal, repeat,
  // literal, repeat in its first row, the other way round in its second.
  const auto expected = [&](int32_t x, int32_t y) -> uint32_t {
    const int32_t length = lengths[static_cast<size_t>(y / 2)];
    const int32_t span = x / length;
    const bool literal = (span + y) % 2 == 0;
    if (literal) return 0x00800000u | static_cast<uint32_t>(y % 2) << 17 | static_cast<uint32_t>(x);
    return span < 2 ? kWhite : kBlack;
  };
  open_page();
  for (size_t b = 0; b < lengths.size(); ++b) {
    const auto top = static_cast<int32_t>(2 * b);
    const int32_t width = 4 * lengths[b];
    Band_Bytes band(width, 2, 0);
    for (int32_t y = 0; y < 2; ++y) {
      for (int32_t x = 0; x < width; ++x) band.pixel(x, y) = expected(x, top + y);
    }
    band.set_page_top(top);
    ASSERT_EQ(band_out(band), 0) << lengths[b];
  }
  // The widest band: a row of literal pixels, then a row of one pixel.
  const int32_t widest = 65536;
  Band_Bytes band(widest, 2, kBlack);
  for (int32_t x = 0; x < widest; ++x) band.pixel(x, 0) = static_cast<uint32_t>(x) * 3;
  band.set_page_top(static_cast<int32_t>(2 * lengths.size()));
  ASSERT_EQ(band_out(band), 0);
  ASSERT_EQ(TerminatePage(handle_), 0);

  const printer_stream::Stream stream = decoded();
  const printer_stream::Page& page = stream.jobs.at(0).pages.at(0);
  ASSERT_EQ(page.bands.size(), lengths.size() + 1);
  EXPECT_EQ(printer_stream::compare_pixels(page, [&](int32_t x, int32_t y) -> uint32_t {
              if (static_cast<size_t>(y) < 2 * lengths.size()) return expected(x, y);
              return y % 2 == 0 ? static_cast<uint32_t>(x) * 3 : kBlack;
            }),
            "");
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

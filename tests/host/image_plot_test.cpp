// Images placed across and off the printed page, plotted from end to end: the printed pixels are
// those of the image that land on the page, and a page whose only command is an image wholly off
// it is still printed (its hook ran), blank.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/test_support/printer_stream.h"
#include "host/test_support/temp_layout.h"
#include "png_header.h"
#include "printed_page.h"
#include "run_plothost.h"

namespace {

// The page: A4 at 360 dpi.
using printed_page::kA4Band360;
using printed_page::kA4Height360;
using printed_page::kBlack;
using printed_page::kWhite;

// The 10 x 6 test image: pixel (c, r) is black when (c + 2r) % 3 is 0, else white.
constexpr int32_t kWidth = 10;
constexpr int32_t kRows = 6;
bool black_at(int32_t c, int32_t r) { return (c + 2 * r) % 3 == 0; }

// The test image as a 1-bit grey PNG (a set bit is white).
std::vector<unsigned char> one_bit_png() {
  using namespace png_header_detail;
  std::vector<unsigned char> raw;
  for (int32_t r = 0; r < kRows; ++r) {
    raw.push_back(0);  // no filter
    unsigned char bits[2] = {0, 0};
    for (int32_t c = 0; c < kWidth; ++c) {
      if (!black_at(c, r)) bits[c / 8] |= static_cast<unsigned char>(0x80 >> (c % 8));
    }
    raw.insert(raw.end(), bits, bits + 2);
  }
  std::vector<unsigned char> packed(compressBound(raw.size()));
  uLongf packed_size = packed.size();
  compress(packed.data(), &packed_size, raw.data(), raw.size());
  packed.resize(packed_size);
  std::vector<unsigned char> bytes = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::vector<unsigned char> header;
  put_u32(header, kWidth);
  put_u32(header, kRows);
  header.insert(header.end(), {1, 0, 0, 0, 0});
  put_chunk(bytes, "IHDR", header);
  put_chunk(bytes, "IDAT", packed);
  put_chunk(bytes, "IEND", {});
  return bytes;
}

class ImagePlot : public ::testing::Test {
 protected:
  ImagePlot() {
    std::filesystem::create_directories(layout.path("out"));
    layout.write_bytes("in/bits.png", one_bit_png());
  }

  // Plots `drawing` on A4 at 360 dpi in `system` and decodes the stream (empty when it does not).
  printer_stream::Stream plot(const std::string& drawing, const std::string& system) {
    const std::filesystem::path file = layout.write("in/sheet.drawing", drawing);
    const std::filesystem::path output = layout.path("out/sheet.prn");
    const RunResult r = run_plothost("plot '" + file.string() + "' -o '" + output.string() +
                                     "' --media A4_Roll_Paper_Portrait --dpi 360 --colour-system " + system);
    EXPECT_EQ(r.exit_code, 0) << both(r);
    std::string error;
    std::optional<printer_stream::Stream> stream = printer_stream::decode(file_bytes(output), &error);
    EXPECT_TRUE(stream) << error;
    return stream ? *stream : printer_stream::Stream{};
  }

  TempLayout layout;
};

// Placements (top left pixel) across the page's top left corner, across its right edge low down,
// wholly off each side, and inside.
struct Placement {
  int32_t x, y;
};
const std::vector<Placement> kPlacements = {
    {-3, kA4Height360 + 2},          {kA4Band360 - 3, 4}, {-kWidth, 500}, {kA4Band360 + 20, 500},
    {700, kA4Height360 + kRows + 1}, {700, 0},           {900, 800},
};

TEST_F(ImagePlot, AOneBitImageShowsThePartOfItThatLandsOnThePageInEveryColourSystem) {
  std::string drawing;
  for (const Placement& p : kPlacements)
    drawing += "image " + std::to_string(p.x) + " " + std::to_string(p.y) + " bits.png\n";
  for (const char* system : {"palette", "rgb", "bitonal"}) {
    SCOPED_TRACE(system);
    const printer_stream::Stream stream = plot(drawing, system);
    ASSERT_EQ(stream.jobs.size(), 1u);
    ASSERT_EQ(stream.jobs[0].pages.size(), 1u);
    const printer_stream::Page& page = stream.jobs[0].pages[0];
    EXPECT_EQ(page.rows.size(), static_cast<size_t>(kA4Height360));
    EXPECT_EQ(printer_stream::compare_pixels(page,
                                             [](int32_t x, int32_t row) {
                                               // Page row `row` shows renderer row kA4Height360 - row.
                                               for (const Placement& p : kPlacements) {
                                                 const int32_t c = x - p.x, r = p.y - (kA4Height360 - row);
                                                 if (c >= 0 && c < kWidth && r >= 0 && r < kRows)
                                                   return black_at(c, r) ? kBlack : kWhite;
                                               }
                                               return kWhite;
                                             }),
              "");
  }
}

TEST_F(ImagePlot, APageWhoseOnlyImageLiesOffItIsPrintedBlank) {
  const printer_stream::Stream stream = plot("image -500 -500 bits.png\n", "rgb");
  ASSERT_EQ(stream.jobs.size(), 1u);
  ASSERT_EQ(stream.jobs[0].pages.size(), 1u);
  EXPECT_TRUE(stream.jobs[0].pages[0].ended);
  EXPECT_EQ(printer_stream::compare_pixels(stream.jobs[0].pages[0], [](int32_t, int32_t) { return kWhite; }), "");
}

}  // namespace

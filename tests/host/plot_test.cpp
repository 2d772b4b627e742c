// plothost plot from end to end: small drawings plotted through the staged plug-in and print
// module, the printer stream decoded and compared with pages worked out by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "host/png_image.h"
#include "host/test_support/printer_stream.h"
#include "host/test_support/staged.h"
#include "host/test_support/temp_layout.h"
#include "png_pixels.h"
#include "rgba_png.h"
#include "printed_page.h"
#include "run_plothost.h"

namespace {

using printed_page::kA4Band360;
using printed_page::kA4Height360;
using printed_page::kA4Height720;
using printed_page::kBlack;
using printed_page::kBlue;
using printed_page::kRed;
using printed_page::kWhite;

// A red rectangle, renderer x 100 to 400 and y 100 to 300: by the fill rule (a pixel is filled when
// its centre is inside, edges half-open) the pixels x 100 to 399 and y 101 to 300, that is the page
// rows height - 300 to height - 101.
constexpr char kRedRectangle[] = "colour 255 0 0\npolygon 100 100 400 100 400 300 100 300\n";

bool in_red_rectangle(int32_t x, int32_t row, int32_t height) {
  return x >= 100 && x <= 399 && row >= height - 300 && row <= height - 101;
}

class Plot : public ::testing::Test {
 protected:
  // Plots `drawing` with the further `options`; the stream is in output().
  RunResult plot(const std::string& drawing, const std::string& options) {
    const std::filesystem::path file = layout.write("in/sheet.drawing", drawing);
    return run_plothost("plot '" + file.string() + "' -o '" + output().string() + "' " + options);
  }
  std::filesystem::path output() const { return layout.path("out/sheet.prn"); }

  // The decoded stream; fails the test when it does not decode.
  printer_stream::Stream decoded() {
    std::string error;
    std::optional<printer_stream::Stream> stream = printer_stream::decode(file_bytes(output()), &error);
    EXPECT_TRUE(stream) << error;
    return stream ? *stream : printer_stream::Stream{};
  }

  TempLayout layout;
  Plot() { std::filesystem::create_directories(layout.path("out")); }
};

// One job with one whole page, whose pixels are `expected`.
void expect_page(const printer_stream::Stream& stream, int32_t height,
                 const std::function<uint32_t(int32_t, int32_t)>& expected) {
  ASSERT_EQ(stream.jobs.size(), 1u);
  ASSERT_EQ(stream.jobs[0].pages.size(), 1u);
  const printer_stream::Page& page = stream.jobs[0].pages[0];
  EXPECT_TRUE(page.ended);
  EXPECT_EQ(page.rows.size(), static_cast<size_t>(height));
  EXPECT_EQ(printer_stream::compare_pixels(page, expected), "");
}

TEST_F(Plot, AnRgbPageHoldsTheFilledPolygonAndTheDot) {
  const RunResult r = plot(std::string(kRedRectangle) + "dot 10 20 0 0 255\n",
                           "--media A4_Roll_Paper_Portrait --dpi 360 --colour-system rgb");
  ASSERT_EQ(r.exit_code, 0) << both(r);
  expect_page(decoded(), kA4Height360, [](int32_t x, int32_t row) {
    if (x == 10 && row == kA4Height360 - 20) return kBlue;
    return in_red_rectangle(x, row, kA4Height360) ? kRed : kWhite;
  });
}

TEST_F(Plot, AShapeDrawnBetweenTwoFillsThatMeetStaysOverThem) {
  // Two red fills across the page meet at renderer row 2000, the second carrying the first on
  // upwards; between them a blue square whose top lies in the page band that the second fill
  // completes. By the fill rule the first fill holds rows y 1501 to 2000 and the second 2001 to 2500
  // (page rows 1624 to 2623, every printed column), the square columns 100 to 109 of rows y 1941 to
  // 1999 (page rows 2125 to 2183).
  const RunResult r = plot(
      "clear\n"
      "colour 255 0 0\npolygon -50 1500 2950 1500 2950 2000 -50 2000\n"
      "colour 0 0 255\npolygon 100 1940 110 1940 110 1999 100 1999\n"
      "colour 255 0 0\npolygon -50 2000 2950 2000 2950 2500 -50 2500\n",
      "--media A4_Roll_Paper_Portrait --dpi 360 --colour-system rgb");
  ASSERT_EQ(r.exit_code, 0) << both(r);
  expect_page(decoded(), kA4Height360, [](int32_t x, int32_t row) {
    if (x >= 100 && x <= 109 && row >= 2125 && row <= 2183) return kBlue;
    return row >= 1624 && row <= 2623 ? kRed : kWhite;
  });
}

TEST_F(Plot, APalettePagePrintsThePalettesNearestColours) {
  // Pure red and pure blue are colours of the device's colour cube.
  const RunResult r = plot(std::string(kRedRectangle) + "dot 10 20 0 0 255\n",
                           "--media A4_Roll_Paper_Portrait --dpi 360 --colour-system palette");
  ASSERT_EQ(r.exit_code, 0) << both(r);
  expect_page(decoded(), kA4Height360, [](int32_t x, int32_t row) {
    if (x == 10 && row == kA4Height360 - 20) return kBlue;
    return in_red_rectangle(x, row, kA4Height360) ? kRed : kWhite;
  });
}

TEST_F(Plot, ABitonalPagePrintsBlackOnWhite) {
  const RunResult r = plot("polygon 100 100 400 100 400 300 100 300\ndot 10 20 0 0 0\n",
                           "--media A4_Roll_Paper_Portrait --dpi 360 --colour-system bitonal");
  ASSERT_EQ(r.exit_code, 0) << both(r);
  expect_page(decoded(), kA4Height360, [](int32_t x, int32_t row) {
    if (x == 10 && row == kA4Height360 - 20) return kBlack;
    return in_red_rectangle(x, row, kA4Height360) ? kBlack : kWhite;
  });
}

TEST_F(Plot, ADotAt720DpiIsABlockOfFourByFour) {
  // Above 600 dpi a dot at (10, 20) covers the columns 9 to 12 and the rows height - 22 to - 19.
  const RunResult r = plot("dot 10 20 0 0 255\n", "--media A4_Roll_Paper_Portrait --dpi 720 --colour-system rgb");
  ASSERT_EQ(r.exit_code, 0) << both(r);
  expect_page(decoded(), kA4Height720, [](int32_t x, int32_t row) {
    return x >= 9 && x <= 12 && row >= kA4Height720 - 22 && row <= kA4Height720 - 19 ? kBlue : kWhite;
  });
}

TEST_F(Plot, ImagesArePlacedByTheirTopLeftPixel) {
  // The image at (500, 600) draws every pixel; through the image source at (700, 600) with
  // "transparent" the pixel whose alpha is 0 is left out (alpha 0x80 is drawn).
  layout.write_bytes("in/pixels.png", kRgbaPng);
  for (const char* system : {"rgb", "palette"}) {
    SCOPED_TRACE(system);
    const RunResult r = plot("image 500 600 pixels.png\nsource 700 600 pixels.png transparent\n",
                             std::string("--media A4_Roll_Paper_Portrait --dpi 360 --colour-system ") + system);
    ASSERT_EQ(r.exit_code, 0) << both(r);
    const bool rgb = std::string(system) == "rgb";
    expect_page(decoded(), kA4Height360, [rgb](int32_t x, int32_t row) {
      const int32_t top = kA4Height360 - 600;
      // On a palette page (16, 32, 48) takes the nearest entry: the grey ramp's 7 x 5 = 35 (squared
      // distance 539) before the cube's (0, 51, 51) (626) and the ramp's 28 (560).
      const uint32_t image[2][3] = {{kRed, 0x0000FF00, kBlue}, {rgb ? 0x00302010u : 0x00232323u, kWhite, kBlack}};
      if ((row == top || row == top + 1) && x >= 500 && x <= 502) return image[row - top][x - 500];
      if ((row == top || row == top + 1) && x >= 700 && x <= 702) {
        return row == top + 1 && x == 700 ? kWhite : image[row - top][x - 700];
      }
      return kWhite;
    });
  }
}

TEST_F(Plot, AClipContourKeepsTheFillInsideIt) {
  // Pixel centres on the contour's edge x = 250 are inside it.
  const RunResult r = plot("clip 0 0 250 0 250 1000 0 1000\n" + std::string(kRedRectangle) +
                               "unclip\ncolour 255 0 0\npolygon 1000 100 1010 100 1010 110\n",
                           "--media A4_Roll_Paper_Portrait --dpi 360 --colour-system rgb");
  ASSERT_EQ(r.exit_code, 0) << both(r);
  expect_page(decoded(), kA4Height360, [](int32_t x, int32_t row) {
    if (in_red_rectangle(x, row, kA4Height360) && x <= 250) return kRed;
    // The unclipped triangle (1000, 100), (1010, 100), (1010, 110): on renderer row y the pixels
    // from the crossing x = 1000 + (y - 100) up to 1009.
    const int32_t y = kA4Height360 - row;
    return y >= 101 && y <= 110 && x >= 1000 + (y - 100) && x <= 1009 ? kRed : kWhite;
  });
}

TEST_F(Plot, DrawToBlackSubstitutesTheFillsColourOnAPalettePage) {
  const RunResult r = plot(kRedRectangle, "--media A4_Roll_Paper_Portrait --dpi 360 --colour-system palette "
                                          "--set RASTER_ChangeColor=true --set RASTER_Draw2Black=1");
  ASSERT_EQ(r.exit_code, 0) << both(r);
  expect_page(decoded(), kA4Height360, [](int32_t x, int32_t row) {
    return in_red_rectangle(x, row, kA4Height360) ? kBlack : kWhite;
  });
}

TEST_F(Plot, CopiesAreReplayedFromTheSpoolBesideTheOutput) {
  const RunResult r = plot(kRedRectangle, "--media A4_Roll_Paper_Portrait --dpi 360 --colour-system rgb --copies 3");
  ASSERT_EQ(r.exit_code, 0) << both(r);
  const printer_stream::Stream stream = decoded();
  ASSERT_EQ(stream.jobs.size(), 3u);
  for (const printer_stream::Job& job : stream.jobs) {
    EXPECT_TRUE(job.ended);
    ASSERT_EQ(job.pages.size(), 1u);
    EXPECT_EQ(job.pages[0].rows.size(), static_cast<size_t>(kA4Height360));
    EXPECT_EQ(printer_stream::compare_pixels(job.pages[0], [](int32_t x, int32_t row) {
                return in_red_rectangle(x, row, kA4Height360) ? kRed : kWhite;
              }),
              "");
  }
  std::ifstream spool(layout.path("out/zarvo.cpy"), std::ios::binary | std::ios::ate);
  ASSERT_TRUE(spool);
  // The spool holds the first copy: a third of what the printer received.
  EXPECT_EQ(static_cast<uintmax_t>(spool.tellg()) * 3, std::filesystem::file_size(output()));
}

TEST_F(Plot, CancellingAtARowEndsThePageThereAndLeavesTheNextPagesOut) {
  // Rows go in pairs: cancelled before row 12 the rows 0 to 11 reach the printer; before row 11 the
  // row 10, waiting for its partner, is dropped too.
  const std::pair<int, size_t> cases[] = {{12, 12u}, {11, 10u}, {0, 0u}};
  for (const auto& [row, rows_sent] : cases) {
    SCOPED_TRACE(row);
    const RunResult r = plot(std::string(kRedRectangle) + "page\n" + kRedRectangle,
                             "--media A4_Roll_Paper_Portrait --dpi 360 --colour-system rgb --cancel-at-row " +
                                 std::to_string(row));
    ASSERT_EQ(r.exit_code, 0) << both(r);
    EXPECT_NE(r.err.find("plothost: the plot was cancelled at row " + std::to_string(row) + "\n"), std::string::npos)
        << r.err;
    const printer_stream::Stream stream = decoded();
    ASSERT_EQ(stream.jobs.size(), 1u);
    ASSERT_EQ(stream.jobs[0].pages.size(), 1u);
    EXPECT_TRUE(stream.jobs[0].pages[0].ended);
    EXPECT_EQ(stream.jobs[0].pages[0].rows.size(), rows_sent);
  }
}

TEST_F(Plot, EveryPageOfTheDrawingIsPrinted) {
  const RunResult r = plot(std::string(kRedRectangle) + "page\nclear\ncolour 0 0 255\ndot 10 20\n",
                           "--media A4_Roll_Paper_Portrait --dpi 360 --colour-system rgb");
  ASSERT_EQ(r.exit_code, 0) << both(r);
  const printer_stream::Stream stream = decoded();
  ASSERT_EQ(stream.jobs.size(), 2u);
  ASSERT_EQ(stream.jobs[1].pages.size(), 1u);
  EXPECT_EQ(printer_stream::compare_pixels(stream.jobs[0].pages[0], [](int32_t x, int32_t row) {
              return in_red_rectangle(x, row, kA4Height360) ? kRed : kWhite;
            }),
            "");
  EXPECT_EQ(printer_stream::compare_pixels(stream.jobs[1].pages[0], [](int32_t x, int32_t row) {
              return x == 10 && row == kA4Height360 - 20 ? kBlue : kWhite;
            }),
            "");
}

TEST_F(Plot, ProgressLinesGoToStandardError) {
  const RunResult r = plot(kRedRectangle, "--media A4_Roll_Paper_Portrait --dpi 360 --colour-system rgb");
  ASSERT_EQ(r.exit_code, 0) << both(r);
  EXPECT_EQ(r.out, "");
  // One line at every tenth of the page bar, each once.
  std::string expected;
  for (int percent = 0; percent <= 100; percent += 10) {
    expected += "plothost: printing page 1 of 1: " + std::to_string(percent) + "%\n";
  }
  EXPECT_EQ(r.err, expected);
}

TEST_F(Plot, ThePreviewShowsThePrintedPageReducedToFit) {
  const std::filesystem::path preview = layout.path("out/sheet.png");
  const RunResult r = plot(kRedRectangle, "--media A4_Roll_Paper_Portrait --dpi 360 --colour-system rgb --preview '" +
                                              preview.string() + "'");
  ASSERT_EQ(r.exit_code, 0) << both(r);
  std::string error;
  const std::optional<Png_Image> image = read_png(preview, error);
  ASSERT_TRUE(image) << error;
  // 2891 x 4124 printed pixels are over 4096 high: halved, rounded up.
  EXPECT_EQ(image->width, (kA4Band360 + 1) / 2);
  EXPECT_EQ(image->height, kA4Height360 / 2);
  const auto at = [&](int32_t x, int32_t y) { return pixel_at(*image, x, y); };
  // Preview pixels in RGBA, red lowest: the rectangle's columns 50 to 199 and rows 1912 to 2011.
  EXPECT_EQ(at(50, 1912), 0xFF0000FFu);
  EXPECT_EQ(at(199, 2011), 0xFF0000FFu);
  EXPECT_EQ(at(49, 1912), 0xFFFFFFFFu);
  EXPECT_EQ(at(200, 2011), 0xFFFFFFFFu);
  EXPECT_EQ(at(50, 1911), 0xFFFFFFFFu);
}

// An earlier stream is replaced by the whole new one, and no new file is left beside it; a link to
// a file not made yet stays a link, and the stream and preview go where the links lead.
TEST_F(Plot, OutputsReplaceWhatWasThereWholeAndLinksLeadWhereTheyPoint) {
  layout.write("out/sheet.prn", "the stream of an earlier plot\n");
  const std::string options = "--media A4_Roll_Paper_Portrait --dpi 360 --colour-system rgb";
  RunResult r = plot(kRedRectangle, options);
  ASSERT_EQ(r.exit_code, 0) << both(r);
  expect_page(decoded(), kA4Height360, [](int32_t x, int32_t row) {
    return in_red_rectangle(x, row, kA4Height360) ? kRed : kWhite;
  });
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(layout.path("out")), {}), 1);

  const std::string stream = file_bytes(output());
  std::filesystem::create_directories(layout.path("linked"));
  std::filesystem::create_symlink("../linked/new.prn", layout.path("out/link.prn"));
  std::filesystem::create_symlink("../linked/new.png", layout.path("out/link.png"));
  r = run_plothost("plot '" + layout.path("in/sheet.drawing").string() + "' -o '" +
                   layout.path("out/link.prn").string() + "' --preview '" + layout.path("out/link.png").string() + "' " +
                   options);
  ASSERT_EQ(r.exit_code, 0) << both(r);
  EXPECT_TRUE(std::filesystem::is_symlink(layout.path("out/link.prn")));
  EXPECT_TRUE(std::filesystem::is_symlink(layout.path("out/link.png")));
  EXPECT_EQ(file_bytes(layout.path("linked/new.prn")), stream);
  std::string error;
  const std::optional<Png_Image> image = read_png(layout.path("linked/new.png"), error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->height, kA4Height360 / 2);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(layout.path("linked")), {}), 2);
}

TEST_F(Plot, AWrongLineOfTheDrawingIsNamedAndNothingIsPlotted) {
  const RunResult r = plot("clear\npolygon 1 2 3 4\n", "--media A4_Roll_Paper_Portrait");
  EXPECT_EQ(r.exit_code, 1) << both(r);
  EXPECT_EQ(r.err, "plothost: " + layout.path("in/sheet.drawing").string() +
                       ", line 2: a polygon needs at least 3 points, not 2\n");
}

TEST_F(Plot, SettingsThePrinterLacksAreRefused) {
  const RunResult unknown = plot(kRedRectangle, "--media A4_Roll_Paper_Portrait --set Nope=1");
  EXPECT_EQ(unknown.exit_code, 1) << both(unknown);
  EXPECT_EQ(unknown.err, "plothost: the printer has no custom setting Nope\n");
  const RunResult wrong = plot(kRedRectangle, "--media A4_Roll_Paper_Portrait --set RASTER_ChangeColor=maybe");
  EXPECT_EQ(wrong.exit_code, 1) << both(wrong);
  EXPECT_EQ(wrong.err, "plothost: the custom setting RASTER_ChangeColor takes true or false, not maybe\n");
}

TEST_F(Plot, ArgumentsItCannotTakeExit2) {
  const std::string drawing = layout.write("in/a.drawing", "clear\n").string();
  struct Case {
    std::string arguments;
    std::string error;
  };
  const Case cases[] = {
      {"--media A4_Roll_Paper_Portrait", "plothost: plot needs a DRAWING, -o OUTPUT and --media NAME or --config FILE\n"},
      {"-o x.prn", "plothost: plot needs a DRAWING, -o OUTPUT and --media NAME or --config FILE\n"},
      {"-o x.prn --media A --copies 0", "plothost: the copies must be a whole number from 1 to 999, not 0\n"},
      {"-o x.prn --media A --copies 1000", "plothost: the copies must be a whole number from 1 to 999, not 1000\n"},
      {"-o x.prn --media A --cancel-at-row -1", "plothost: the row must be a whole number from 0 up, not -1\n"},
      {"-o x.prn --media A --colour-system cmyk",
       "plothost: the colour system must be palette, rgb or bitonal, not cmyk\n"},
      {"-o x.prn --media A --source P4", "plothost: the source must be P0, P1, P2 or P3, not P4\n"},
      {"-o x.prn --media A --entry 1 --colour-system rgb",
       "plothost: --entry and --colour-system both choose the entry; give one\n"},
      {"-o x.prn --media A --set =1", "plothost: a setting is KEY=VALUE, not =1\n"},
      {"-o x.prn --media A other.drawing", "plothost: one drawing at a time, not also other.drawing\n"},
  };
  for (const Case& c : cases) {
    const RunResult r = run_plothost("plot '" + drawing + "' " + c.arguments);
    EXPECT_EQ(r.exit_code, 2) << c.arguments << "\n" << both(r);
    EXPECT_EQ(r.err, c.error) << c.arguments;
  }
}

TEST_F(Plot, AnUnknownMediaIsNamed) {
  const RunResult r = plot(kRedRectangle, "--media A9 --source P0");
  EXPECT_EQ(r.exit_code, 1) << both(r);
  EXPECT_EQ(r.err, "plothost: unknown media size: A9 in P0\n");
}

// A failure record of the plug-in is printed in full and the plot stops: here the model file is
// missing from an installation of the plug-in under another name.
TEST_F(Plot, AFailureRecordOfThePluginIsPrintedAndExits1) {
  const std::string plugin = layout.copy(staged::plugin_file(), "plotters/other.mdv").string();
  layout.copy(staged::resource_file(), "plotters/" + staged::resource_subfolder() + "otherRes.dll");
  const RunResult r = plot(kRedRectangle, "--media A4_Roll_Paper_Portrait --plugin '" + plugin + "'");
  EXPECT_EQ(r.exit_code, 1) << both(r);
  EXPECT_EQ(r.err,
            "plothost: INTERNAL ERROR - Driver initialization failure "
            "(KT_RASTER_Plotter_Definition::initMetaCaps, DRC File)\n");
}

}  // namespace

// The host program run as a person runs it, on the staged installation and on installations laid
// out by a test: what it prints where, and how it exits.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "host/png_image.h"
#include "host/test_support/staged.h"
#include "host/test_support/temp_layout.h"
#include "folder_contents.h"
#include "png_header.h"
#include "rgba_png.h"
#include "run_plothost.h"

namespace {

TEST(Plothost, DescribesThePrinterOfTheStagedPlugin) {
  RunResult r = run_plothost("describe");
  ASSERT_EQ(r.exit_code, 0) << both(r);
  EXPECT_EQ(r.err, "");
  for (const std::string& line : {"Resource library: " + staged::resource_file().string(),
                                  std::string("Model: ZARVO LX9R\n"), std::string("Family: ZARVO LX9R Series\n"),
                                  std::string("Maker:  - by ZARVO\n"), std::string("Locale: 4B00409\n"),
                                  std::string("Help: drv_zarvo_lx9r_en.chm, page html/menu01\n"),
                                  std::string("Media source P0:\n  Letter_Roll_Paper"),
                                  std::string("Media source P1:\n  Letter_Roll_Borderless_Portrait"),
                                  std::string("Media source P2:\n  Letter_Manual_Feed"),
                                  std::string("Media source P3:\n  Letter_Paper_Tray"),
                                  std::string("  A4_Roll_Paper_Portrait                   printable 3.00-207.00 x 3.00-294.00 mm"),
                                  std::string("Resolution entry 4: bitonal, colour, 720x720 dpi; 360x360 dpi")}) {
    EXPECT_NE(r.out.find(line), std::string::npos) << "missing: " << line << "\n" << r.out;
  }
}

// The built plug-in under the file name "other.mdv" with its resource library ("otherRes.dll")
// where this build's host looks for it; the model file ("other.DRC") is the test's to lay out.
class Installation : public ::testing::Test {
 protected:
  Installation()
      : plugin(layout.copy(staged::plugin_file(), "plotters/other.mdv").string()),
        support("plotters/" + staged::resource_subfolder()) {
    layout.copy(staged::resource_file(), support + "otherRes.dll");
  }

  RunResult describe() { return run_plothost("describe --plugin '" + plugin + "'"); }

  TempLayout layout;
  std::string plugin;
  std::string support;
};

TEST_F(Installation, ReportsTheRecordThePluginThrowsAsAValue) {
  RunResult r = describe();  // no model file at all
  EXPECT_EQ(r.exit_code, 1) << both(r);
  EXPECT_EQ(r.err,
            "plothost: INTERNAL ERROR - Driver initialization failure "
            "(KT_RASTER_Plotter_Definition::initMetaCaps, DRC File)\n");
}

// The model library throws its record as a pointer; the plug-in passes it on with its own name in
// the trace, and the host reports and deletes it.
TEST_F(Installation, ReportsTheRecordOfAModelFileThatDoesNotLoad) {
  layout.write(support + "other.DRC", "DRC 1\nnode DPIA_directory directory {\n");
  RunResult r = describe();
  EXPECT_EQ(r.exit_code, 1) << both(r);
  EXPECT_EQ(r.err,
            "plothost: message 2 (PM_Object::load, other.DRC:2: node not closed at the end of the file)\n"
            "  passed on by KT_RASTER_Plotter_Definition::initMetaCaps\n");
}

TEST(Plothost, ReportsAPluginThatDoesNotLoad) {
  RunResult r = run_plothost("--plugin /nonexistent/x.mdv");
  EXPECT_EQ(r.exit_code, 1) << both(r);
  EXPECT_NE(r.err.find("plothost: the plug-in /nonexistent/x.mdv did not load"), std::string::npos) << r.err;
}

TEST(Plothost, HelpPrintsTheUsageOnStandardOutput) {
  for (const char* arguments : {"--help", "describe --help"}) {
    SCOPED_TRACE(arguments);
    RunResult r = run_plothost(arguments);
    EXPECT_EQ(r.exit_code, 0) << both(r);
    EXPECT_EQ(r.out.rfind("usage: plothost [describe] [--plugin PATH]\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("       plothost --help\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
  }
}

TEST(Plothost, WrongCommandPrintsTheUsageOnStandardErrorAndExits2) {
  const std::string usage = run_plothost("--help").out;
  ASSERT_FALSE(usage.empty());
  for (const char* arguments : {"print", "-h", "describe --plugin", "--plugins x.mdv"}) {
    SCOPED_TRACE(arguments);
    RunResult r = run_plothost(arguments);
    EXPECT_EQ(r.exit_code, 2) << both(r);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, usage);
  }
}

// plothost page: the page geometry that the plug-in's device works out.
struct Page_Case {
  const char* arguments;
  std::vector<std::string> lines;
};

TEST(Plothost, PageShowsTheDevicesGeometry) {
  const Page_Case cases[] = {
      {"page --media A4_Roll_Borderless_Portrait --dpi 720",
       {"Resolution: 720 dpi (entry 0)\n", "Printable bounds: x 0 to 5952.756, y 0 to 8418.898 dots\n",
        "Page: 5962 x 8419\n", "band width 5953\n", "Colour system: 0 (palette)\n", "Dot hook: above 400 dpi\n"}},
      {"page --media A4_Roll_Paper_Portrait --dpi 360",
       {"Resolution: 360 dpi (entry 0)\n", "Printable bounds: x 42.51969 to 2933.858, y 42.51969 to 4166.929 dots\n",
        "Page: 2900 x 4124\n", "band width 2891\n", "Dot hook: up to 400 dpi\n"}},
      {"page --entry 4 --media A4_Roll_Paper_Portrait", {"Resolution: 720 dpi (entry 4)\n", "Colour system: 2 (bitonal)\n"}},
  };
  for (const Page_Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const RunResult r = run_plothost(c.arguments);
    ASSERT_EQ(r.exit_code, 0) << both(r);
    EXPECT_EQ(r.err, "");
    for (const std::string& line : c.lines) EXPECT_NE(r.out.find(line), std::string::npos) << "missing: " << line << r.out;
  }
}

TEST(Plothost, PageRefusesAnUnknownMediaOrEntry) {
  const Page_Case cases[] = {
      {"page --media No_Such_Paper", {"plothost: unknown media size: No_Such_Paper\n"}},
      {"page --media A4_Roll_Paper_Portrait --entry 9",
       {"plothost: no such resolution/colour/memory entry: entry 9 at 720 dpi\n"}},
  };
  for (const Page_Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const RunResult r = run_plothost(c.arguments);
    EXPECT_EQ(r.exit_code, 1) << both(r);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.lines.front());
  }
}

TEST(Plothost, PageArgumentsItCannotTakeExit2) {
  const Page_Case cases[] = {
      {"page --media A4_Roll_Paper_Portrait --dpi 300", {"plothost: the resolution must be 360 or 720 dpi, not 300\n"}},
      {"page --media A4_Roll_Paper_Portrait --entry -1", {"plothost: the entry must be a whole number from 0 up, not -1\n"}},
      {"page --media A4_Roll_Paper_Portrait --entry 2x", {"plothost: the entry must be a whole number from 0 up, not 2x\n"}},
      {"page --dpi 360", {"plothost: page needs --media NAME\n"}},
  };
  for (const Page_Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const RunResult r = run_plothost(c.arguments);
    EXPECT_EQ(r.exit_code, 2) << both(r);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.lines.front());
  }
}

// Files a user may be handed, each laid out in a folder of its own: the drawing in/a.drawing, the
// plot to the outputs of `options`. In the texts "@" stands for that folder.
struct Hostile_Case {
  const char* what;
  std::string drawing;
  std::function<void(const TempLayout&)> lay_out;  // the other files
  std::string error;                               // standard error, after "plothost: "
  std::string options = "-o '@/out/a.prn'";        // the outputs, and options over those of every case
  std::string shell_prefix = "";                   // a limit set before plothost runs
  bool earlier_output = true;                      // out/a.prn holds an earlier plot's stream
};

std::string with_folder(std::string text, const TempLayout& layout) {
  for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + 1)) {
    text.replace(at, 1, layout.root().string());
  }
  return text;
}

void make_pipe(const TempLayout& layout, const std::string& relative) {
  std::filesystem::create_directories(layout.path(relative).parent_path());
  ASSERT_EQ(mkfifo(layout.path(relative).c_str(), 0600), 0) << relative;
}

// A link at `relative` in the layout to `target` (as a link holds it), which need not exist.
void make_link(const TempLayout& layout, const std::string& relative, const std::string& target) {
  std::filesystem::create_directories(layout.path(relative).parent_path());
  std::filesystem::create_symlink(target, layout.path(relative));
}

// A case that is refused at once: a run taking longer than this has waited on something.
constexpr std::chrono::seconds kRefusalTimeBound{60};

// Plots the case's drawing and expects it refused with its message and exit status 1, at once,
// with nothing written: every file in the folder as it was, an earlier output's bytes included.
void expect_refused(const Hostile_Case& c) {
  SCOPED_TRACE(c.what);
  const TempLayout layout;
  layout.write("in/a.drawing", with_folder(c.drawing, layout));
  std::filesystem::create_directories(layout.path("out"));
  c.lay_out(layout);
  if (c.earlier_output && !std::filesystem::exists(std::filesystem::symlink_status(layout.path("out/a.prn")))) {
    layout.write("out/a.prn", "the stream of an earlier plot\n");
  }
  const std::map<std::string, std::string> before = contents_of(layout);
  const RunResult r = run_plothost("plot '" + layout.path("in/a.drawing").string() + "' " +
                                       with_folder(c.options, layout) + " --media A4_Roll_Paper_Portrait --dpi 360",
                                   c.shell_prefix, kRefusalTimeBound);
  EXPECT_EQ(r.exit_code, 1) << both(r);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "plothost: " + with_folder(c.error, layout) + "\n");
  EXPECT_EQ(changes(before, contents_of(layout)), "");
}

// Six placements of a 1500 x 1500 image, in/r.png, over an A4 page at 360 dpi.
constexpr char kSixPlacements[] =
    "image 0 4000 r.png\nimage 1500 4000 r.png\nimage 0 2500 r.png\nimage 1500 2500 r.png\n"
    "image 0 1000 r.png\nimage 1500 1000 r.png\n";

// Lays out in/r.png: 1500 x 1500 pixels of random colours (random, so that the page's rows hold
// no runs and its stream is as large as it gets).
void lay_out_random_png(const TempLayout& layout) {
  std::mt19937 random(7);
  std::string error;
  ASSERT_TRUE(write_png(layout.path("in/r.png"), 1500, 1500,
                        [&random](int32_t, uint8_t* pixels) {
                          for (int32_t i = 0; i < 1500 * 3; ++i) pixels[i] = static_cast<uint8_t>(random());
                        },
                        error))
      << error;
}

// Each is refused with its message and exit status 1, at once: nothing waits on a pipe, nothing
// large is read or allocated first, memory that runs out is reported, not aborted on, and nothing
// is written over a file or left behind.
TEST(Plothost, HostileFilesAreRefusedWithAMessage) {
  const auto png = [](std::string relative, std::vector<unsigned char> bytes) {
    return [relative, bytes](const TempLayout& layout) { layout.write_bytes(relative, bytes); };
  };
  const auto nothing = [](const TempLayout&) {};
  const Hostile_Case cases[] = {
      {"an image that is a named pipe", "image 0 0 pipe.png\n",
       [](const TempLayout& layout) { make_pipe(layout, "in/pipe.png"); },
       "@/in/a.drawing, line 1: @/in/pipe.png is no regular file"},
      {"an image named from the root", "clear\nimage 0 0 @/in/g.png\n", png("in/g.png", kRgbaPng),
       "@/in/a.drawing, line 2: image files are named from the drawing's folder, not \"@/in/g.png\""},
      {"an image above the drawing's folder", "source 0 0 ../g.png\n", png("g.png", kRgbaPng),
       "@/in/a.drawing, line 1: the image file \"../g.png\" lies outside the drawing's folder"},
      {"an image that climbs out through a sub-folder", "image 0 0 sub/./../../g.png\n",
       [](const TempLayout& layout) {
         layout.write_bytes("g.png", kRgbaPng);
         std::filesystem::create_directories(layout.path("in/sub"));
       },
       "@/in/a.drawing, line 1: the image file \"sub/./../../g.png\" lies outside the drawing's folder"},
      {"an image that is a link to a file outside the drawing's folder", "clear\nimage 0 0 link.png\n",
       [](const TempLayout& layout) {
         layout.write_bytes("g.png", kRgbaPng);
         make_link(layout, "in/link.png", "../g.png");
       },
       "@/in/a.drawing, line 2: the image file \"link.png\" lies outside the drawing's folder: it leads to @/g.png"},
      {"an image in a sub-folder that is a link to a folder outside", "source 0 0 sub/g.png\n",
       [](const TempLayout& layout) {
         layout.write_bytes("elsewhere/g.png", kRgbaPng);
         make_link(layout, "in/sub", layout.path("elsewhere").string());
       },
       "@/in/a.drawing, line 1: the image file \"sub/g.png\" lies outside the drawing's folder: it leads to "
       "@/elsewhere/g.png"},
      {"a 200-byte PNG whose header claims 16384 x 4096 pixels", "image 0 0 cut.png\n",
       png("in/cut.png", png_with_header(16384, 4096, 8, 6, 200)),
       "@/in/a.drawing, line 1: @/in/cut.png: the image is 16384 x 4096 pixels, more than the file's 200 bytes can "
       "hold"},
      {"a PNG wider than the limit", "image 0 0 wide.png\n", png("in/wide.png", png_with_header(20000, 1, 8, 0, 200)),
       "@/in/a.drawing, line 1: @/in/wide.png: the image is 20000 pixels wide; at most 16384"},
      {"a PNG higher than the limit", "image 0 0 high.png\n", png("in/high.png", png_with_header(1, 16385, 1, 0, 200)),
       "@/in/a.drawing, line 1: @/in/high.png: the image is 16385 pixels high; at most 16384"},
      {"a PNG of more pixels than the limit", "image 0 0 big.png\n",
       png("in/big.png", png_with_header(16384, 4097, 1, 0, 200)),
       "@/in/a.drawing, line 1: @/in/big.png: the image is 16384 x 4097 pixels; at most 67108864 in all"},
      {"a drawing larger than the limit", "",
       [](const TempLayout& layout) {
         std::filesystem::resize_file(layout.path("in/a.drawing"), (std::uintmax_t{64} << 20) + 1);
       },
       "the drawing @/in/a.drawing is larger than 67108864 bytes"},
      {"an output that is a named pipe no program reads", "clear\n",
       [](const TempLayout& layout) { make_pipe(layout, "out/a.prn"); },
       "cannot write @/out/a.prn: no program reads the pipe"},
      {"an output in a folder that does not exist", "clear\n", nothing,
       "cannot write @/missing/a.prn: No such file or directory", "-o '@/missing/a.prn'"},
      {"a preview that is a named pipe no program reads", "clear\n",
       [](const TempLayout& layout) { make_pipe(layout, "out/a.png"); },
       "cannot write @/out/a.png: no program reads the pipe", "-o '@/out/a.prn' --preview '@/out/a.png'"},
      {"an output that is the drawing", "clear\n", nothing,
       "cannot write @/in/a.drawing: it is the same file as the drawing @/in/a.drawing", "-o '@/in/a.drawing'"},
      {"an output that is the drawing spelt another way", "clear\n", nothing,
       "cannot write @/out/../in/./a.drawing: it is the same file as the drawing @/in/a.drawing",
       "-o '@/out/../in/./a.drawing'"},
      {"an output that is a link to the drawing", "clear\n",
       [](const TempLayout& layout) { make_link(layout, "out/link.prn", "../in/a.drawing"); },
       "cannot write @/out/link.prn: it is the same file as the drawing @/in/a.drawing", "-o '@/out/link.prn'"},
      {"a preview that is the drawing", "clear\n", nothing,
       "cannot write @/in/a.drawing: it is the same file as the drawing @/in/a.drawing",
       "-o '@/out/a.prn' --preview '@/in/a.drawing'"},
      {"an output that is a second name of an image the drawing places", "clear\nimage 0 0 g.png\n",
       [](const TempLayout& layout) {
         layout.write_bytes("in/g.png", kRgbaPng);
         std::filesystem::create_hard_link(layout.path("in/g.png"), layout.path("out/g.prn"));
       },
       "cannot write @/out/g.prn: it is the same file as the image @/in/g.png", "-o '@/out/g.prn'"},
      {"an output that is the configuration", "clear\n",
       [](const TempLayout& layout) { layout.write("in/a.conf", "dpi=360\n"); },
       "cannot write @/in/a.conf: it is the same file as the configuration @/in/a.conf",
       "-o '@/in/a.conf' --config '@/in/a.conf'"},
      {"a copy spool that would be an image the drawing places", "clear\nimage 0 0 zarvo.cpy\n",
       png("in/zarvo.cpy", kRgbaPng), "cannot write @/in/zarvo.cpy: it is the same file as the image @/in/zarvo.cpy",
       "-o '@/in/a.prn' --copies 2"},
      {"a preview that is the output", "clear\n", nothing,
       "cannot write @/out/a.prn: it is the same file as the output @/out/a.prn",
       "-o '@/out/a.prn' --preview '@/out/a.prn'"},
      {"a preview that is a new output spelt another way", "clear\n", nothing,
       "cannot write @/in/../out/a.prn: it is the same file as the output @/out/a.prn",
       "-o '@/out/a.prn' --preview '@/in/../out/a.prn'", "", false},
      {"an output through a link to a file not made yet, and a preview of that file", "clear\n",
       [](const TempLayout& layout) { make_link(layout, "out/link.prn", "new.prn"); },
       "cannot write @/out/new.prn: it is the same file as the output @/out/link.prn",
       "-o '@/out/link.prn' --preview '@/out/new.prn'"},
      {"a preview of a plot cancelled before its first row", "clear\n", nothing,
       "printing page 1 of 1: 0%\nplothost: the plot was cancelled at row 0\n"
       "plothost: no row of a page reached the printer",
       "-o '@/out/a.prn' --preview '@/out/a.png' --cancel-at-row 0"},
      // 8192 x 8192 RGBA pixels take 256 MiB once decoded, more than the address space allowed (a
      // file's pixels are held as they come: 8192 x 8192 grey ones would take 64 MiB and fit).
      {"an image larger than the memory there is", "image 0 0 large.png\n",
       png("in/large.png", png_with_header(8192, 8192, 8, 6, 270000)), "out of memory", "-o '@/out/a.prn'",
       "ulimit -v 200000;"},
  };
  for (const Hostile_Case& c : cases) {
    if (!c.shell_prefix.empty() && !kAddressSpaceCanBeLimited) continue;
    expect_refused(c);
  }
}

// The six placements plotted in RGB on A4 at 360 dpi under address-space limits from too little for
// anything to enough for all: whatever runs out first (an image, the page image while it is drawn,
// the print module, the stream), a run either prints the whole stream or fails with a message and
// exit status 1, leaving the folder as it was (an earlier stream kept whole). Never a short stream
// with success, never an empty or partial file.
TEST(Plothost, MemoryThatRunsOutAnywhereFailsThePlotAndLeavesNoStream) {
  if (!kAddressSpaceCanBeLimited) GTEST_SKIP() << "the address space cannot be limited under the sanitizers";
  const TempLayout layout;
  layout.write("in/a.drawing", kSixPlacements);
  lay_out_random_png(layout);
  std::filesystem::create_directories(layout.path("out"));
  const std::string options = "plot '" + layout.path("in/a.drawing").string() + "' -o '" +
                              layout.path("out/a.prn").string() +
                              "' --colour-system rgb --media A4_Roll_Paper_Portrait --dpi 360";
  const RunResult whole = run_plothost(options);
  ASSERT_EQ(whole.exit_code, 0) << both(whole);
  const std::string stream = file_bytes(layout.path("out/a.prn"));
  ASSERT_GT(stream.size(), 40u << 20);  // 2893 x 4125 pixels, random: hardly any runs

  int out_of_memory = 0;
  int printed = 0;
  for (int step = 0; step < 16; ++step) {
    const int megabytes = 30 + 8 * step;
    SCOPED_TRACE("ulimit -v " + std::to_string(megabytes * 1000));
    const bool earlier_output = step % 2 == 1;
    std::filesystem::remove(layout.path("out/a.prn"));
    if (earlier_output) layout.write("out/a.prn", "the stream of an earlier plot\n");
    const std::map<std::string, std::string> before = contents_of(layout);
    const RunResult r = run_plothost(options, "ulimit -v " + std::to_string(megabytes * 1000) + ";");
    if (r.exit_code == 0) {
      ++printed;
      EXPECT_TRUE(file_bytes(layout.path("out/a.prn")) == stream) << "a stream printed with success is whole";
      EXPECT_EQ(r.err.find("plothost: out of memory"), std::string::npos) << both(r);
      continue;
    }
    EXPECT_EQ(r.exit_code, 1) << both(r);
    EXPECT_EQ(r.err.rfind("plothost: "), r.err.rfind('\n', r.err.size() - 2) + 1)
        << "the last line says what failed\n" << both(r);
    if (r.err.ends_with("plothost: out of memory\n")) ++out_of_memory;
    EXPECT_EQ(changes(before, contents_of(layout)), "");
  }
  EXPECT_GT(out_of_memory, 0) << "some limit is too small to plot in";
  EXPECT_GT(printed, 0) << "some limit is large enough to plot in";
}

// An installation whose driver folder lacks the print module: the plug-in's message box and its
// failure record, exit status 1, and the earlier stream kept, with nothing left beside it.
TEST(Plothost, APlotWithoutItsPrintModuleLeavesTheEarlierStream) {
  const TempLayout layout;
  const std::filesystem::path program = layout.copy(staged::host_dir() / "plothost", "host/plothost");
  std::filesystem::copy(staged::host_dir() / "plotters", layout.path("host/plotters"),
                        std::filesystem::copy_options::recursive);
  layout.write("in/a.drawing", "colour 255 0 0\npolygon 100 100 400 100 400 300 100 300\n");
  layout.write("out/a.prn", "the stream of an earlier plot\n");
  const std::map<std::string, std::string> before = contents_of(layout);
  const RunResult r = run_host_program(program, "plot '" + layout.path("in/a.drawing").string() + "' -o '" +
                                                    layout.path("out/a.prn").string() +
                                                    "' --media A4_Roll_Paper_Portrait --dpi 360");
  EXPECT_EQ(r.exit_code, 1) << both(r);
  EXPECT_EQ(r.err,
            "Serious Trelcad error: ZV_MOD5.DLL has not been installed.\n"
            "plothost: INTERNAL ERROR - Device initialization failure (RASTER_Driver::begin_picture, )\n");
  EXPECT_EQ(changes(before, contents_of(layout)), "");
}

}  // namespace

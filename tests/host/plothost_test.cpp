// The host program run as a person runs it, on the staged installation and on installations laid
// out by a test: what it prints where, and how it exits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/test_support/staged.h"
#include "host/test_support/temp_layout.h"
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

}  // namespace

// plothost configure from end to end: the printer's dialogs run through the staged plug-in on a
// configuration file with the user's actions from a script, then plots with the saved
// configuration, the printer stream decoded and its blocks and page compared with the choices.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../properties/reference_settings_text.h"
#include "host/test_support/printer_stream.h"
#include "host/test_support/staged.h"
#include "host/test_support/temp_layout.h"
#include "run_plothost.h"

namespace {


// The configuration file of the model file's defaults after the dialog was closed with OK at
// 720 dpi: the 720-dpi keys hold what the dialog showed (the configuration's defaults), the
// 360-dpi keys the 360-dpi entry of the first paper of the advanced definitions file's defaults.
constexpr char kDefaultConfiguration[] =
    "# plothost plotter configuration: KEY=VALUE a line\n"
    "media=A4_Roll_Paper_Portrait\n"
    "source=P0\n"
    "entry=0\n"
    "dpi=720\n"
    "custom.RASTER_RGB_Back_Color=0\n"
    "custom.RASTER_ChangeColor=0\n"
    "custom.RASTER_Draw2Black=0\n"
    "custom.RASTER_ConvertColor1=0\n"
    "custom.RASTER_ConvertColor2=0\n"
    "custom.RASTER_ConvertColor3=0\n"
    "custom.RASTER_RGB_Compare1_IndexColor=0\n"
    "custom.RASTER_RGB_Compare2_IndexColor=0\n"
    "custom.RASTER_RGB_Compare3_IndexColor=0\n"
    "custom.RASTER_RGB_Swap1_IndexColor=0\n"
    "custom.RASTER_RGB_Swap2_IndexColor=0\n"
    "custom.RASTER_RGB_Swap3_IndexColor=0\n"
    "custom.Device_ID=0\n"
    "custom.PaperKindMode_4c=0\n"
    "custom.PaperKindMode_7c=0\n"
    "custom.ColorCorrectMode=0\n"
    "custom.CartrigeOpt=0\n"
    "custom.GammaMode_360=1\n"
    "custom.BothSideProcess_360=1\n"
    "custom.CutAdjustMode_360=0\n"
    "custom.FeedOffset_360=0\n"
    "custom.InkDensity_360=0\n"
    "custom.PathDelayTime_360=0\n"
    "custom.PaperThick_360=1\n"
    "custom.VacuumIndex_360=0\n"
    "custom.PlatenGapMode_360=0\n"
    "custom.EjectRollerMode_360=0\n"
    "custom.GammaMode_720=0\n"
    "custom.BothSideProcess_720=0\n"
    "custom.CutAdjustMode_720=0\n"
    "custom.FeedOffset_720=0\n"
    "custom.InkDensity_720=0\n"
    "custom.PathDelayTime_720=0\n"
    "custom.PaperThick_720=1\n"
    "custom.VacuumIndex_720=0\n"
    "custom.PlatenGapMode_720=0\n"
    "custom.EjectRollerMode_720=0\n";

// Each test has a settings folder of its own for the plug-in's advanced definitions file: the
// temporary folder it is given in host-12 builds; host-10 and host-11 builds keep the file beside
// the staged plug-in, where these tests take turns (a lock of their CTest registration), start
// without it and leave none.
class Configure : public ::testing::Test {
 protected:
  Configure() { forget_staged_settings(); }
  ~Configure() override { forget_staged_settings(); }

  void forget_staged_settings() const {
    if (LX9R_HOST_MAJOR < 12) std::filesystem::remove(settings_file());
  }

  std::filesystem::path settings_folder() const {
    return LX9R_HOST_MAJOR < 12 ? staged::plugin_file().parent_path() : layout.path("temp");
  }
  std::filesystem::path settings_file() const { return settings_folder() / "zarvo9r.px_"; }
  std::filesystem::path config() const { return layout.path("printer.conf"); }

  // plothost configure on config() with the further `options`, the actions (when not empty) from a
  // script file.
  RunResult configure(const std::string& options, const std::string& actions = "") {
    std::filesystem::create_directories(layout.path("temp"));
    std::string arguments = "configure --config '" + config().string() + "' " + options;
    if (!actions.empty()) arguments += " --actions '" + layout.write("user.actions", actions).string() + "'";
    return run_plothost(arguments, "TMPDIR='" + layout.path("temp").string() + "'");
  }

  // plothost plot of `drawing` with config() and the further `options`; the stream decoded.
  printer_stream::Stream plot(const std::string& drawing, const std::string& options) {
    const std::filesystem::path file = layout.write("in/sheet.drawing", drawing);
    std::filesystem::create_directories(layout.path("out"));
    const RunResult r = run_plothost("plot '" + file.string() + "' -o '" + layout.path("out/sheet.prn").string() +
                                     "' --config '" + config().string() + "' " + options);
    EXPECT_EQ(r.exit_code, 0) << both(r);
    std::string error;
    const std::optional<printer_stream::Stream> stream =
        printer_stream::decode(file_bytes(layout.path("out/sheet.prn")), &error);
    EXPECT_TRUE(stream) << error;
    return stream ? *stream : printer_stream::Stream{};
  }

  TempLayout layout;
};

TEST_F(Configure, OnAFreshFolderTheDialogWritesTheDefaultDefinitionsFile) {
  const RunResult r = configure("", "cancel\n");
  ASSERT_EQ(r.exit_code, 0) << both(r);
  EXPECT_EQ(file_bytes(settings_file()), ReferenceSettingsText());
}

TEST_F(Configure, OkOnAFreshFolderSavesTheDefaultsAndStoresTheShownPaperInTheDefinitionsFile) {
  const RunResult r = configure("");
  ASSERT_EQ(r.exit_code, 0) << both(r);
  EXPECT_EQ(r.out, "The configuration changed: it was saved to " + config().string() + ".\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(file_bytes(config()), kDefaultConfiguration);
  // The dialog showed the configuration's gamma 1.5 and bidirectional printing off for the first
  // paper at 720 dpi; OK stores them in that paper's entry, the rest keeps the defaults.
  EXPECT_EQ(file_bytes(settings_file()),
            ReplacedAfter(ReferenceSettingsText(), "<dpi720>", "<gamma>1</gamma><bothway>1</bothway>",
                          "<gamma>0</gamma><bothway>0</bothway>"));
}

TEST_F(Configure, CancelWritesNoConfiguration) {
  const RunResult r = configure("", "click 1001\ncancel\n");
  ASSERT_EQ(r.exit_code, 0) << both(r);
  EXPECT_EQ(r.out, "The configuration did not change: " + config().string() + " was not written.\n");
  EXPECT_FALSE(std::filesystem::exists(config()));

  layout.write("printer.conf", "dpi=360\n");
  EXPECT_EQ(configure("", "escape\n").exit_code, 0);
  EXPECT_EQ(file_bytes(config()), "dpi=360\n");
}

TEST_F(Configure, AStartedConfigurationIsReadAndTheCommandLinesPageChoicesGoOverIt) {
  layout.write("printer.conf", "# by hand\nmedia=A3_Paper_Tray\nsource=P3\ndpi=360\ncustom.Device_ID=7\n");
  const RunResult r = configure("--entry 2 --dpi 720");
  ASSERT_EQ(r.exit_code, 0) << both(r);
  const std::string saved = file_bytes(config());
  for (const char* line :
       {"\nmedia=A3_Paper_Tray\n", "\nsource=P3\n", "\nentry=2\n", "\ndpi=720\n", "\ncustom.Device_ID=7\n"}) {
    EXPECT_NE(saved.find(line), std::string::npos) << line << saved;
  }
}

struct Failing_Configure {
  const char* what;
  std::string configuration;  // the configuration file's text; empty: none
  std::string options;
  std::string actions;
  std::string error;  // what standard error begins with, after "plothost: "
};

TEST_F(Configure, FailuresWriteNothingAndSaySo) {
  const std::string config_path = config().string();
  const Failing_Configure cases[] = {
      {"a faulty configuration file", "dpi=360\ndpi=720\n", "", "",
       config_path + ", line 2: dpi is given again (first on line 1)"},
      {"an unknown custom setting", "custom.Nope=1\n", "", "", config_path + ", line 1: unknown key \"custom.Nope\""},
      {"an unknown media", "media=A5\n", "", "", "unknown media size: A5"},
      {"a faulty action script", "", "", "ok\npress 1\n", "user.actions, line 2: unknown action \"press\""},
      {"a dialog that does not open", "", "", "click 1032\ndialog 133\nok\nok\ndialog 133\nok\n",
       "the actions for dialog 133 (line 5) were not played: the dialog did not open"},
      {"a script that runs dry in a nested dialog", "", "", "click 1032\nok\n",
       "dialog 133 opened more often than the action script provides for"},
      {"a disabled control", "", "", "click 1001\nselect 1004 1\nok\n",
       "user.actions, line 2: control 1004 of dialog 101 is disabled or hidden"},
      {"a control the dialog lacks", "", "", "click 9999\nok\n",
       "user.actions, line 1: dialog 101 has no control 9999"},
      {"a control of another kind", "", "", "type 1002 5\nok\n",
       "user.actions, line 1: control 1002 of dialog 101 is no edit box"},
      {"an item the combo box lacks", "", "", "select 1012 3\nok\n",
       "user.actions, line 1: control 1012 of dialog 101 has no item 3"},
      {"a wrong action in a nested dialog closes both", "", "", "click 1032\ndialog 133\nclick 1001\nok\nok\n",
       "user.actions, line 3: dialog 133 has no control 1001"},
  };
  for (const Failing_Configure& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(config());
    if (!c.configuration.empty()) layout.write("printer.conf", c.configuration);
    const RunResult r = configure(c.options, c.actions);
    EXPECT_EQ(r.exit_code, 1) << both(r);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    EXPECT_EQ(r.err.rfind("plothost: ", 0), 0u) << r.err;
    EXPECT_EQ(std::filesystem::exists(config()), !c.configuration.empty());
    if (!c.configuration.empty()) {
      EXPECT_EQ(file_bytes(config()), c.configuration);
    }
  }
}

// The configuration is written over neither the action script nor anything else when it is the
// script by another name; nothing is read as a configuration first.
TEST_F(Configure, AConfigurationThatIsTheActionScriptIsRefused) {
  const std::filesystem::path script = layout.write("user.actions", "ok\n");
  std::filesystem::create_symlink("user.actions", config());
  for (const std::filesystem::path& configuration : {script, config()}) {
    SCOPED_TRACE(configuration);
    const RunResult r = run_plothost("configure --config '" + configuration.string() + "' --actions '" +
                                     script.string() + "'");
    EXPECT_EQ(r.exit_code, 1) << both(r);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "plothost: cannot write " + configuration.string() +
                         ": it is the same file as the action script " + script.string() + "\n");
    EXPECT_EQ(file_bytes(script), "ok\n");
    EXPECT_TRUE(std::filesystem::is_symlink(config()));
  }
}

// A configuration named through a link is written where the link leads, and the link stays, even
// when the file it leads to is not made yet.
TEST_F(Configure, AConfigurationNamedThroughALinkIsWrittenWhereTheLinkLeads) {
  std::filesystem::create_directories(layout.path("kept"));
  std::filesystem::create_symlink("kept/real.conf", config());
  const RunResult r = configure("");
  ASSERT_EQ(r.exit_code, 0) << both(r);
  EXPECT_TRUE(std::filesystem::is_symlink(config()));
  EXPECT_EQ(file_bytes(layout.path("kept/real.conf")), kDefaultConfiguration);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(layout.path("kept")), {}), 1);
}

TEST_F(Configure, WrongCommandsExit2) {
  for (const char* arguments :
       {"configure", "configure --actions x", "configure --config", "configure --config x --dpi 300",
        "configure --config x --source P9", "configure --config x extra"}) {
    SCOPED_TRACE(arguments);
    const RunResult r = run_plothost(arguments);
    EXPECT_EQ(r.exit_code, 2) << both(r);
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(Configure, PlotNeedsAnExistingConfiguration) {
  const std::filesystem::path drawing = layout.write("in/sheet.drawing", "clear\n");
  const RunResult r = run_plothost("plot '" + drawing.string() + "' -o '" + layout.path("x.prn").string() +
                                   "' --config '" + config().string() + "'");
  EXPECT_EQ(r.exit_code, 1) << both(r);
  EXPECT_EQ(r.err, "plothost: there is no configuration " + config().string() + "\n");
}

TEST_F(Configure, PlotTakesTheMediaResolutionAndSettingsOfTheConfigurationUnlessTheCommandLineGivesThem) {
  layout.write("printer.conf", "media=A3_Roll_Paper_Portrait\ndpi=360\ncustom.GammaMode_360=2\n");
  struct Case {
    const char* options;
    std::vector<printer_stream::Field> job, page;
  };
  const Case cases[] = {
      // A3 portrait on roll paper (paper code 8) at 360 dpi with the 360-dpi gamma 2.2.
      {"", {{"paper_code", 8}, {"mode_word_5", 360}}, {{"gamma_code", 220}}},
      // The command line's media and resolution, with the 720-dpi gamma of the model file, 1.5.
      {"--media A4_Roll_Paper_Portrait --dpi 720", {{"paper_code", 9}, {"mode_word_5", 720}}, {{"gamma_code", 150}}},
      // A media of another source than the configuration's, named without its source.
      {"--media A3_Paper_Tray",
       {{"paper_code", 8}, {"media_source_code", 7}, {"mode_word_5", 360}},
       {{"gamma_code", 220}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const printer_stream::Stream stream = plot("clear\n", c.options);
    ASSERT_EQ(stream.jobs.size(), 1u);
    ASSERT_NE(stream.jobs[0].block("job"), nullptr);
    EXPECT_EQ(printer_stream::compare_fields(*stream.jobs[0].block("job"), c.job), "");
    ASSERT_EQ(stream.jobs[0].pages.size(), 1u);
    EXPECT_EQ(printer_stream::compare_fields(stream.jobs[0].pages[0].info, c.page), "");
  }
}

TEST_F(Configure, TheSampleActionScriptPlays) {
  const RunResult r = run_plothost("configure --config '" + config().string() + "' --actions '" LX9R_SAMPLE_ACTIONS "'",
                                   "TMPDIR='" + layout.root().string() + "'");
  ASSERT_EQ(r.exit_code, 0) << both(r);
  const std::string saved = file_bytes(config());
  for (const char* line : {"\ncustom.CartrigeOpt=1\n", "\ncustom.PaperKindMode_7c=8\n", "\ncustom.GammaMode_720=2\n",
                           "\ncustom.InkDensity_720=10\n", "\ncustom.PathDelayTime_720=5\n"}) {
    EXPECT_NE(saved.find(line), std::string::npos) << line << saved;
  }
}

// The choices of the end-to-end test, through both dialogs as a user makes them: at 720 dpi the
// photo ink set, its ninth paper, the vivid quality, gamma 2.2, bidirectional printing off, the
// three substitution rows red to black, green to white and blue to yellow, and in the paper
// configuration density 20 %, drying 1.2 s, feed -0.35 %, suction -3, thickness 1.3 mm (a 1 typed
// before the paper's 3), cut "Thick Paper, Fast", platen gap "Narrow" and eject roller
// "Starwheel-Sheet".
constexpr char kChoicesAt720[] =
    "click 1037            # Photo Quality Ink Set\n"
    "select 1002 8\n"
    "select 1011 1         # Vivid\n"
    "select 1012 2         # gamma 2.2\n"
    "click 1028            # bidirectional printing off\n"
    "click 1001            # Apply Color Conversion\n"
    "click 1021\nselect 1004 1\ncloseup 1004\nselect 1008 7\ncloseup 1008    # red to black\n"
    "click 1022\nselect 1006 3\ncloseup 1006\nselect 1009 0\ncloseup 1009    # green to white\n"
    "click 1023\nselect 1007 5\ncloseup 1007\nselect 1010 2\ncloseup 1010    # blue to yellow\n"
    "click 1032            # Paper Config...\n"
    "dialog 133\n"
    "drag 1034 20\ndrag 1038 12\ndrag 1039 -35\ndrag 1040 3\nrelease 1040\n"
    "type 1033 1\n"
    "select 1032 2\nselect 1041 4\nselect 1042 1\n"
    "ok\n"
    "ok\n";

// At 360 dpi, on the saved configuration: gamma 1.5, and in the paper configuration density -30 %,
// drying 5 s, feed 0.7 %, suction -1, cut "Thick Paper, Slow", platen gap "Wider" and eject roller
// "No Roller-Roll Normal"; bidirectional printing and thickness stay as the paper's defaults have
// them (on, 0.3 mm).
constexpr char kChoicesAt360[] =
    "select 1012 0\n"
    "click 1032\n"
    "dialog 133\n"
    "drag 1034 -30\ndrag 1038 50\ndrag 1039 70\ndrag 1040 1\nrelease 1040\n"
    "select 1032 3\nselect 1041 1\nselect 1042 3\n"
    "ok\n"
    "ok\n";

// Renderer rectangles x 100 to 400, 500 to 800 and 900 to 1200, y 100 to 300, in red, green and
// blue: by the fill rule the pixels x 100 to 399 (500 to 799, 900 to 1199) of the page rows
// height - 300 to height - 101.
constexpr char kThreeRectangles[] =
    "colour 255 0 0\npolygon 100 100 400 100 400 300 100 300\n"
    "colour 0 255 0\npolygon 500 100 800 100 800 300 500 300\n"
    "colour 0 0 255\npolygon 900 100 1200 100 1200 300 900 300\n";

// The printed pixel of the three rectangles after substitution (red lowest): black, white, yellow.
uint32_t substituted(int32_t x, int32_t row, int32_t height) {
  if (row < height - 300 || row > height - 101) return 0x00FFFFFF;
  if (x >= 100 && x <= 399) return 0x00000000;
  if (x >= 900 && x <= 1199) return 0x0000FFFF;
  return 0x00FFFFFF;
}

struct Expected_Plot {
  const char* dpi;
  int32_t height;  // A4_Roll_Paper_Portrait's last renderer row
  std::vector<printer_stream::Field> job, adjust, page;
};

TEST_F(Configure, ChoicesMadeInTheDialogsReachThePrinterAtBothResolutions) {
  RunResult r = configure("--dpi 720", kChoicesAt720);
  ASSERT_EQ(r.exit_code, 0) << both(r);
  r = configure("--dpi 360", kChoicesAt360);
  ASSERT_EQ(r.exit_code, 0) << both(r);

  const Expected_Plot plots[] = {
      {"720",
       8249,
       // The ninth paper of the photo ink set: media code 307; row 17 of table B; no bidirectional bit.
       {{"media_code", 307},
        {"mode_word_5", 720},
        {"mode_word_6", 720},
        {"mode_word_7", 720},
        {"mode_word_8", 720},
        {"mode_word_9", 1},
        {"mode_word_4", 6}},
       // Density (20 / 100 + 1) x 1024 = 1228.8; feed -35 in 16 bits; suction -3 is code 10.
       {{"density_factor", 1228},
        {"feed_offset", 65501},
        {"drying_time", 12},
        {"thickness", 13},
        {"suction_code", 10},
        {"cut_code", 2},
        {"platen_gap_code", 4},
        {"eject_roller_code", 1}},
       {{"color_mode", 2}, {"gamma_code", 220}}},
      {"360",
       4124,
       // Row 16: words 7, 8 and 9 are 360, 720 and 1, with the bidirectional bit 4.
       {{"media_code", 307},
        {"mode_word_5", 360},
        {"mode_word_6", 360},
        {"mode_word_7", 360},
        {"mode_word_8", 720},
        {"mode_word_9", 5},
        {"mode_word_4", 6}},
       // Density (-30 / 100 + 1) x 1024 = 716.8; suction -1 is code 50.
       {{"density_factor", 716},
        {"feed_offset", 70},
        {"drying_time", 50},
        {"thickness", 3},
        {"suction_code", 50},
        {"cut_code", 3},
        {"platen_gap_code", 1},
        {"eject_roller_code", 3}},
       {{"color_mode", 2}, {"gamma_code", 150}}},
  };
  for (const Expected_Plot& expected : plots) {
    SCOPED_TRACE(expected.dpi);
    const printer_stream::Stream stream = plot(kThreeRectangles, std::string("--dpi ") + expected.dpi);
    ASSERT_EQ(stream.jobs.size(), 1u);
    const printer_stream::Job& job = stream.jobs[0];
    ASSERT_NE(job.block("job"), nullptr);
    ASSERT_NE(job.block("adjust"), nullptr);
    ASSERT_NE(job.block("identities"), nullptr);
    EXPECT_EQ(printer_stream::compare_fields(*job.block("job"), expected.job), "");
    EXPECT_EQ(printer_stream::compare_fields(*job.block("adjust"), expected.adjust), "");
    // The photo ink set's module.
    EXPECT_EQ(job.block("identities")->text("ink_set_0"), std::optional<std::string>("ZV_MOD2 1.0"));
    ASSERT_EQ(job.pages.size(), 1u);
    const printer_stream::Page& page = job.pages[0];
    EXPECT_EQ(printer_stream::compare_fields(page.info, expected.page), "");
    EXPECT_TRUE(page.ended);
    EXPECT_EQ(page.rows.size(), static_cast<size_t>(expected.height));
    const int32_t height = expected.height;
    EXPECT_EQ(
        printer_stream::compare_pixels(page, [height](int32_t x, int32_t row) { return substituted(x, row, height); }),
        "");
  }
}

}  // namespace

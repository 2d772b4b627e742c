// plothost's plotter-configuration file: its text read strictly against the settings a
// configuration starts from, its hostile texts refused with the line named, and the file written
// atomically.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "host/plotter_settings_file.h"
#include "host/plotter_settings_text.h"
#include "host/test_support/temp_layout.h"

namespace {

// What a configuration of this printer starts from, shortened to three custom settings.
Plotter_Settings defaults() {
  Plotter_Settings settings;
  settings.media = L"A4_Roll_Paper_Portrait";
  settings.source = L"P0";
  settings.entry = 0;
  settings.dpi = 720;
  settings.custom = {{L"RASTER_ChangeColor", true, 0}, {L"GammaMode_720", false, 0}, {L"PaperThick_720", false, 1}};
  return settings;
}

// The settings as one text, for comparisons that name every field.
std::string shown(const Plotter_Settings& settings) {
  std::ostringstream out;
  out << std::filesystem::path(settings.media).string() << " " << std::filesystem::path(settings.source).string()
      << " entry " << settings.entry << " dpi " << settings.dpi;
  for (const Custom_Setting& s : settings.custom) {
    out << " " << std::filesystem::path(s.key).string() << (s.boolean ? "?" : "=") << s.value;
  }
  return out.str();
}


constexpr char kDefaultText[] =
    "# plothost plotter configuration: KEY=VALUE a line\n"
    "media=A4_Roll_Paper_Portrait\n"
    "source=P0\n"
    "entry=0\n"
    "dpi=720\n"
    "custom.RASTER_ChangeColor=0\n"
    "custom.GammaMode_720=0\n"
    "custom.PaperThick_720=1\n";

// The text must match kDefaultText byte for byte. The fixed fields come first, then every custom
// setting under a "custom." prefix, in the order of the custom list.
TEST(PlotterSettingsText, IsWrittenOneKeyALineInTheConfigurationsOrder) {
  std::string error;
  const std::optional<std::string> text = format_plotter_settings(defaults(), error);
  ASSERT_TRUE(text) << error;
  EXPECT_EQ(*text, kDefaultText);
}

// Lines may come in any order. Blank and "#" lines are skipped, and a last line without a newline
// is taken. An empty value clears the source. A custom setting that no line names keeps its
// default, as PaperThick_720=1 does here. The result keeps the custom order of the defaults, not
// the order of the text, so RASTER_ChangeColor is shown first although GammaMode_720 comes first
// in the text.
TEST(PlotterSettingsText, ALineReplacesItsDefaultAndTheRestStays) {
  std::string error;
  const std::optional<Plotter_Settings> read = parse_plotter_settings(
      "# chosen by hand\n\nmedia=A2_Roll_Paper_Portrait\ndpi=360\ncustom.GammaMode_720=-2147483648\n"
      "custom.RASTER_ChangeColor=1\nsource=\nentry=2",
      defaults(), error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(shown(*read),
            "A2_Roll_Paper_Portrait  entry 2 dpi 360 RASTER_ChangeColor?1 GammaMode_720=-2147483648 PaperThick_720=1");

  // An empty text changes nothing: the defaults come back as they went in.
  const std::optional<Plotter_Settings> empty = parse_plotter_settings("", defaults(), error);
  ASSERT_TRUE(empty) << error;
  EXPECT_EQ(shown(*empty), shown(defaults()));
}

// The boolean is set to 1 and the numeric settings to 2147483647 and -7. This checks that the
// signed range and a boolean set to 1 survive format then parse with the same defaults.
TEST(PlotterSettingsText, WhatIsWrittenReadsBackAsItWas) {
  Plotter_Settings settings = defaults();
  settings.media = L"ANSI_C_Manual_Feed";
  settings.source = L"P2";
  settings.entry = 3;
  settings.dpi = 360;
  settings.custom[0].value = 1;
  settings.custom[1].value = 2147483647;
  settings.custom[2].value = -7;
  std::string error;
  const std::optional<std::string> text = format_plotter_settings(settings, error);
  ASSERT_TRUE(text) << error;
  const std::optional<Plotter_Settings> read = parse_plotter_settings(*text, defaults(), error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(shown(*read), shown(settings));
}

// Each text pairs with the exact error message that parse must leave, so any change to the wording
// fails here.
struct Hostile_Text {
  std::string text;
  std::string error;
};

TEST(PlotterSettingsText, HostileTextsAreRefusedNamingTheLine) {
  // These cases fix the order of the checks. The whole-text size check runs before any line check
  // and names no line. Bad bytes are checked before the KEY=VALUE shape, so "media A4" reports
  // byte 32 and the first bad byte is the one named (195 for the lead byte of "é"). A line of
  // 6+1019 = 1025 bytes is too long. Keys are case-sensitive and need the "custom." prefix.
  // Comment lines still count for line numbers. dpi is matched as text, so "0720" fails, and a
  // number must have no sign "+" and must fit in 32 bits.
  const Hostile_Text cases[] = {
      {"media A4\n", "line 1: a space or a character outside printable ASCII (byte 32)"},
      {"media\n", "line 1: expected KEY=VALUE"},
      {"=A4\n", "line 1: expected KEY=VALUE"},
      {"media = A4\n", "line 1: a space or a character outside printable ASCII (byte 32)"},
      {" media=A4\n", "line 1: a space or a character outside printable ASCII (byte 32)"},
      {"dpi=720\r\n", "line 1: a space or a character outside printable ASCII (byte 13)"},
      {"media=Caf\xc3\xa9\n", "line 1: a space or a character outside printable ASCII (byte 195)"},
      {"\tdpi=720\n", "line 1: a space or a character outside printable ASCII (byte 9)"},
      {std::string("media=A\0B\n", 10), "line 1: a NUL byte"},
      {"media=" + std::string(1019, 'A') + "\n", "line 1: longer than 1024 bytes"},
      {"colour=1\n", "line 1: unknown key \"colour\""},
      {"MEDIA=A4\n", "line 1: unknown key \"MEDIA\""},
      {"custom.Nope=1\n", "line 1: unknown key \"custom.Nope\""},
      {"RASTER_ChangeColor=1\n", "line 1: unknown key \"RASTER_ChangeColor\""},
      {"custom.=1\n", "line 1: unknown key \"custom.\""},
      {"dpi=720\nmedia=A3\nmedia=A4\n", "line 3: media is given again (first on line 2)"},
      {"custom.GammaMode_720=1\n#\ncustom.GammaMode_720=1\n",
       "line 3: custom.GammaMode_720 is given again (first on line 1)"},
      {"source=P4\n", "line 1: the source must be P0, P1, P2, P3 or empty, not \"P4\""},
      {"source=p0\n", "line 1: the source must be P0, P1, P2, P3 or empty, not \"p0\""},
      {"dpi=300\n", "line 1: the resolution must be 360 or 720 dpi, not \"300\""},
      {"dpi=0720\n", "line 1: the resolution must be 360 or 720 dpi, not \"0720\""},
      {"dpi=\n", "line 1: the resolution must be 360 or 720 dpi, not \"\""},
      {"entry=-1\n", "line 1: the entry must be a whole number from 0 up, not \"-1\""},
      {"entry=2147483648\n", "line 1: the entry must be a whole number from 0 up, not \"2147483648\""},
      {"entry=99999999999999999999999\n",
       "line 1: the entry must be a whole number from 0 up, not \"99999999999999999999999\""},
      {"entry=+1\n", "line 1: the entry must be a whole number from 0 up, not \"+1\""},
      {"custom.RASTER_ChangeColor=2\n", "line 1: custom.RASTER_ChangeColor takes 0 or 1, not \"2\""},
      {"custom.RASTER_ChangeColor=true\n", "line 1: custom.RASTER_ChangeColor takes 0 or 1, not \"true\""},
      {"custom.GammaMode_720=2147483648\n",
       "line 1: custom.GammaMode_720 takes a whole number from -2147483648 to 2147483647, not \"2147483648\""},
      {"custom.GammaMode_720=-2147483649\n",
       "line 1: custom.GammaMode_720 takes a whole number from -2147483648 to 2147483647, not \"-2147483649\""},
      {"custom.GammaMode_720=1x\n",
       "line 1: custom.GammaMode_720 takes a whole number from -2147483648 to 2147483647, not \"1x\""},
      {"custom.GammaMode_720=-\n",
       "line 1: custom.GammaMode_720 takes a whole number from -2147483648 to 2147483647, not \"-\""},
      {"custom.GammaMode_720=\n",
       "line 1: custom.GammaMode_720 takes a whole number from -2147483648 to 2147483647, not \"\""},
      {std::string(kPlotterSettingsMaxBytes + 1, '\n'), "the configuration is larger than 65536 bytes"},
  };
  // Only the first 60 bytes are traced, so the 65537-byte case stays readable when it fails.
  for (const Hostile_Text& hostile : cases) {
    SCOPED_TRACE(hostile.text.substr(0, 60));
    std::string error;
    // Every case uses fresh defaults and a fresh error string, so no message left by an earlier
    // case can make a check pass.
    EXPECT_FALSE(parse_plotter_settings(hostile.text, defaults(), error));
    EXPECT_EQ(error, hostile.error);
  }
}

// These are the limits on the accepting side. "media=" is 6 bytes, and 1018 more make 1024, the
// longest line taken. A text of exactly kPlotterSettingsMaxBytes newlines is one byte short of the
// refused case above, and all its lines are empty.
TEST(PlotterSettingsText, TheLongestLineAndTheLargestTextAreTaken) {
  std::string error;
  const std::string longest = "media=" + std::string(1018, 'A');
  const std::optional<Plotter_Settings> read = parse_plotter_settings(longest + "\n", defaults(), error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->media.size(), 1018u);
  EXPECT_TRUE(parse_plotter_settings(std::string(kPlotterSettingsMaxBytes, '\n'), defaults(), error)) << error;
}

// Formatting refuses any name that parsing would reject: a space in the media, "=" or a space in a
// key, and the non-ASCII U+00E9. It fails with a message instead of writing a file that could not
// be read back.
TEST(PlotterSettingsText, NamesThatWouldNotReadBackAreNotWritten) {
  for (const auto& [media, key] : {std::pair{L"A4 Roll", L"GammaMode_720"}, std::pair{L"A4", L"Gamma=Mode"},
                                   std::pair{L"A4\u00e9", L"GammaMode_720"}, std::pair{L"A4", L"Gamma Mode"}}) {
    Plotter_Settings settings = defaults();
    settings.media = media;
    settings.custom[1].key = key;
    std::string error;
    EXPECT_FALSE(format_plotter_settings(settings, error)) << std::filesystem::path(media).string();
    EXPECT_FALSE(error.empty());
  }
}

// A missing file is not a failure: it reports missing, and the settings passed in stay at their
// defaults.
TEST(PlotterSettingsFile, AMissingFileLeavesTheDefaults) {
  TempLayout layout;
  Plotter_Settings settings = defaults();
  std::string error;
  EXPECT_EQ(read_plotter_settings_file(layout.path("none.conf"), settings, error), Text_File_Read::missing);
  EXPECT_EQ(shown(settings), shown(defaults()));
}

TEST(PlotterSettingsFile, AFaultyFileNamesItselfAndItsLineAndChangesNothing) {
  TempLayout layout;
  const std::filesystem::path file = layout.write("printer.conf", "dpi=360\ndpi=720\n");
  Plotter_Settings settings = defaults();
  std::string error;
  EXPECT_EQ(read_plotter_settings_file(file, settings, error), Text_File_Read::failed);
  EXPECT_EQ(error, file.string() + ", line 2: dpi is given again (first on line 1)");
  EXPECT_EQ(shown(settings), shown(defaults()));

  // This text of '#' bytes is also one line far over 1024 bytes, yet the size message wins: the
  // size is checked before the lines.
  const std::filesystem::path large = layout.write("large.conf", std::string(kPlotterSettingsMaxBytes + 1, '#'));
  EXPECT_EQ(read_plotter_settings_file(large, settings, error), Text_File_Read::failed);
  EXPECT_EQ(error, "the configuration " + large.string() + " is larger than 65536 bytes");

  std::filesystem::create_directories(layout.path("folder.conf"));
  EXPECT_EQ(read_plotter_settings_file(layout.path("folder.conf"), settings, error), Text_File_Read::failed);
  EXPECT_EQ(error, "the configuration " + layout.path("folder.conf").string() + " is no regular file");
  EXPECT_EQ(shown(settings), shown(defaults()));
}

// The file starts with other text, to show that writing replaces it completely instead of adding
// to it.
TEST(PlotterSettingsFile, IsWrittenWholeAndReadBack) {
  TempLayout layout;
  const std::filesystem::path file = layout.write("printer.conf", "an older text\n");
  Plotter_Settings settings = defaults();
  settings.dpi = 360;
  std::string error;
  ASSERT_TRUE(write_plotter_settings_file(file, settings, error)) << error;
  // The expected bytes are kDefaultText with its 7-byte "dpi=720" replaced by "dpi=360". The file
  // holds exactly what format_plotter_settings makes.
  EXPECT_EQ(file_bytes(file),
            std::string(kDefaultText).replace(std::string(kDefaultText).find("dpi=720"), 7, "dpi=360"));
  Plotter_Settings read = defaults();
  EXPECT_EQ(read_plotter_settings_file(file, read, error), Text_File_Read::read) << error;
  EXPECT_EQ(shown(read), shown(settings));
  // Nothing but the file is left in its folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(layout.root()), std::filesystem::directory_iterator()),
            1);
}

// Both write failures must leave the layout as it was: no new file and no leftover temporary file.
TEST(PlotterSettingsFile, AFailedWriteLeavesWhatWasThereAndNoNewFile) {
  TempLayout layout;
  // A folder in the file's place: it is refused before a new file is made.
  layout.write("printer.conf/kept", "kept\n");
  std::string error;
  EXPECT_FALSE(write_plotter_settings_file(layout.path("printer.conf"), defaults(), error));
  // The reason after the colon is the system's error text for writing over a folder.
  EXPECT_EQ(error, "cannot write " + layout.path("printer.conf").string() + ": Is a directory");
  EXPECT_EQ(file_bytes(layout.path("printer.conf/kept")), "kept\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(layout.root()), std::filesystem::directory_iterator()),
            1);

  // The parent folder is not created: writing into a missing folder fails with the system's "No
  // such file or directory" text.
  EXPECT_FALSE(write_plotter_settings_file(layout.path("missing/printer.conf"), defaults(), error));
  EXPECT_EQ(error, "cannot write " + layout.path("missing/printer.conf").string() + ": No such file or directory");
}

}  // namespace

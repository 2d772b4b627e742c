// The XPM reader: images it accepts, and the message (with its line) for broken files.
#include "xpm_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "compile_error.h"

namespace {

using win32_rc::read_xpm;

// Each colour line maps one key character to #RRGGBB, with hex digits in either case and tabs
// allowed as separators. Pixels are palette indexes in declaration order, row after row: " .X"
// gives 0, 1, 2 and "X. " gives 2, 1, 0.
TEST(XpmReader, ReadsOneCharacterPerPixel) {
  const win32_rc::Image image = read_xpm(R"(/* XPM */
static char* picture[] = {
/* width height colours chars-per-pixel */
"3 2 3 1",
"  c #FFFFFF",
". c #0a0B0c",
"X	c	#FF0000",
/* pixels */
" .X",
"X. "
};
)",
                                         "one.xpm");
  EXPECT_EQ(3u, image.width);
  EXPECT_EQ(2u, image.height);
  EXPECT_EQ(std::vector<uint32_t>({0xFFFFFF, 0x0A0B0C, 0xFF0000}), image.palette);
  EXPECT_EQ(std::vector<uint8_t>({0, 1, 2, 2, 1, 0}), image.pixels);
}

TEST(XpmReader, ReadsTwoCharactersPerPixelAndAFullPalette) {
  // 256 colours need two characters per pixel; the row uses the first and the last.
  std::string source = "/* XPM */\nstatic char* p[] = {\n\"2 1 256 2\",\n";
  // Colour i gets the key '#' + i / 16 followed by 'a' + i % 16, so all 256 keys are distinct and
  // printable: colour 0 is "#a" and colour 255 is "2p".
  auto key = [](int i) { return std::string{static_cast<char>('#' + i / 16), static_cast<char>('a' + i % 16)}; };
  for (int i = 0; i < 256; ++i) {
    char colour[8];
    // i * 0x010101 repeats i in all three bytes, so colour 255 is FFFFFF, the value checked below.
    // "%06X" gives six upper-case digits, and with the terminator that fits the 8-character
    // buffer.
    std::snprintf(colour, sizeof colour, "%06X", i * 0x010101);
    source += "\"" + key(i) + " c #" + colour + "\",\n";
  }
  // With width 2, the single row of key(255) then key(0) must give indexes 255 and 0, the two ends
  // of the uint8_t range.
  source += "\"" + key(255) + key(0) + "\"};\n";
  const win32_rc::Image image = read_xpm(source, "two.xpm");
  ASSERT_EQ(256u, image.palette.size());
  EXPECT_EQ(0xFFFFFFu, image.palette[255]);
  EXPECT_EQ(std::vector<uint8_t>({255, 0}), image.pixels);
}

// One malformed source and the exact text read_xpm must throw for it; `name` only labels the case.
struct BrokenXpm {
  const char* name;
  std::string source;
  std::string message;
};

const std::string kMark = "/* XPM */\nstatic char* p[] = {\n";
const std::string kTwoColours = "\"a c #000000\",\n\"b c #FFFFFF\",\n";

const BrokenXpm kBrokenXpms[] = {
    {"no mark", "static char* p[] = {\n\"1 1 1 1\",\n", "x.xpm:1: not an XPM file: the first line must be /* XPM */"},
    {"no strings", kMark + "};\n", "x.xpm:1: no header string"},
    {"three header values", kMark + "\"2 2 2\",\n",
     "x.xpm:3: header must read \"width height colours chars-per-pixel\"; bad characters per pixel (1 to 2)"},
    {"zero width", kMark + "\"0 2 2 1\",\n",
     "x.xpm:3: header must read \"width height colours chars-per-pixel\"; bad width (1 to 4096)"},
    {"huge height", kMark + "\"2 99999999999 2 1\",\n",
     "x.xpm:3: header must read \"width height colours chars-per-pixel\"; bad height (1 to 4096)"},
    {"too many colours", kMark + "\"2 2 257 2\",\n",
     "x.xpm:3: header must read \"width height colours chars-per-pixel\"; bad colour count (1 to 256)"},
    {"three characters per pixel", kMark + "\"2 2 2 3\",\n",
     "x.xpm:3: header must read \"width height colours chars-per-pixel\"; bad characters per pixel (1 to 2)"},
    {"hotspot", kMark + "\"2 2 2 1 0 0\",\n", "x.xpm:3: hotspots and extensions are not supported"},
    {"transparent colour", kMark + "\"2 1 2 1\",\n\"a c None\",\n\"b c #FFFFFF\",\n\"ab\"};\n",
     "x.xpm:4: colour None is not supported: 8-bit bitmaps have no transparency"},
    {"symbolic key", kMark + "\"2 1 2 1\",\n\"a s #000000\",\n\"b c #FFFFFF\",\n\"ab\"};\n",
     "x.xpm:4: colour line must read \"<1 chars> c #RRGGBB\""},
    {"short colour", kMark + "\"2 1 2 1\",\n\"a c #00000\",\n\"b c #FFFFFF\",\n\"ab\"};\n",
     "x.xpm:4: colour line must read \"<1 chars> c #RRGGBB\""},
    {"colour name", kMark + "\"2 1 2 1\",\n\"a c black\",\n\"b c #FFFFFF\",\n\"ab\"};\n",
     "x.xpm:4: colour line must read \"<1 chars> c #RRGGBB\""},
    {"not hexadecimal", kMark + "\"2 1 2 1\",\n\"a c #00G000\",\n\"b c #FFFFFF\",\n\"ab\"};\n",
     "x.xpm:4: colour line must read \"<1 chars> c #RRGGBB\""},
    {"trailing text", kMark + "\"2 1 2 1\",\n\"a c #000000 m black\",\n\"b c #FFFFFF\",\n\"ab\"};\n",
     "x.xpm:4: colour line must read \"<1 chars> c #RRGGBB\""},
    {"key shorter than announced", kMark + "\"2 1 2 2\",\n\"a\",\n\"bb c #FFFFFF\",\n\"aabb\"};\n",
     "x.xpm:4: colour line must start with 2 printable characters"},
    {"colour defined twice", kMark + "\"2 1 2 1\",\n\"a c #000000\",\n\"a c #FFFFFF\",\n\"aa\"};\n",
     "x.xpm:5: colour 'a' defined twice"},
    {"short row", kMark + "\"3 2 2 1\",\n" + kTwoColours + "\"abb\",\n\"ab\"};\n",
     "x.xpm:7: row 2 has 2 characters, expected 3"},
    {"long row", kMark + "\"3 1 2 1\",\n" + kTwoColours + "\"abba\"};\n",
     "x.xpm:6: row 1 has 4 characters, expected 3"},
    {"pixel without colour", kMark + "\"3 1 2 1\",\n" + kTwoColours + "\"abc\"};\n",
     "x.xpm:6: row 1, column 3: pixel 'c' has no colour"},
    {"too few rows", kMark + "\"2 3 2 1\",\n" + kTwoColours + "\"ab\",\n\"ba\"};\n",
     "x.xpm:7: too few strings: the header announces 2 colours and 3 rows, found 4 strings"},
    {"too many strings", kMark + "\"2 1 2 1\",\n" + kTwoColours + "\"ab\",\n\"ba\"};\n",
     "x.xpm:7: more strings than the header announces"},
    {"unterminated string", kMark + "\"2 1 2 1\n", "x.xpm:3: unterminated string"},
    {"escape in string", kMark + "\"2 1 2 1\",\n\"\\\\ c #000000\",\n",
     "x.xpm:4: escapes are not supported in XPM strings"},
    {"unterminated comment", kMark + "\"1 1 1 1\",\n/* colours\n", "x.xpm:4: unterminated comment"},
};

// Lets googletest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const BrokenXpm& broken, std::ostream* out) { *out << broken.name; }

class BrokenXpmTest : public testing::TestWithParam<BrokenXpm> {};

// Only a CompileError counts as the expected failure. Any other exception escapes the try and
// fails the test, and a read that succeeds reaches FAIL.
TEST_P(BrokenXpmTest, FailsWithFileLineAndReason) {
  try {
    read_xpm(GetParam().source, "x.xpm");
    FAIL() << "read without error";
  } catch (const win32_rc::CompileError& error) {
    EXPECT_EQ(GetParam().message, error.what());
  }
}

INSTANTIATE_TEST_SUITE_P(XpmReader, BrokenXpmTest, testing::ValuesIn(kBrokenXpms), [](const auto& info) {
  std::string name;
  // Parameterised test names may hold only letters, digits and underscores, so every other
  // character becomes '_': "no mark" becomes no_mark.
  for (char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

}  // namespace

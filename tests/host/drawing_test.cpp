// The drawing reader: the commands a good text gives, the error a bad line gives (naming the line),
// the bounds, and the PNG files it reads.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/drawing.h"
#include "host/test_support/address_space.h"
#include "host/test_support/temp_layout.h"
#include "png_header.h"
#include "png_pixels.h"
#include "rgba_png.h"

namespace {

// An image reader that knows one 2 x 1 image, "pair.png", and counts its reads.
struct Fake_Images {
  // Counts every call to the reader, including calls for names it cannot open, so a test can show
  // that the parser asks for each file only once.
  int reads = 0;
  // The returned reader captures `this`, so the Fake_Images must outlive every call to it; parse()
  // keeps its instance alive until parse_drawing returns.
  Drawing_Image_Files files() {
    return [this](const std::string& name, std::string& error) -> std::shared_ptr<const Png_Image> {
      ++reads;
      if (name != "pair.png") {
        error = "cannot open " + name;
        return nullptr;
      }
      // Each successful read builds a new image, so parse_drawing cannot rely on two reads
      // yielding the same object.
      return std::make_shared<const Png_Image>(Png_Image::of_rgba(2, 1, {0xFF0000FFu, 0x00FF0000u}));
    };
  }
};

// Parses with the default limits and a fresh reader, so "pair.png" is the only image name that
// resolves and any other name fails with "cannot open".
std::optional<Drawing> parse(const std::string& text, std::string& error) {
  Fake_Images images;
  return parse_drawing(text, images.files(), error);
}

TEST(Drawing, ReadsEveryCommand) {
  std::string error;
  const std::optional<Drawing> drawing = parse(
      "# a sheet\n"
      "\n"
      "clear\n"
      "colour 255 128 1   # orange\n"
      "dot -5 7\n"
      "dot 1 2 16 32 48\n"
      "strip 0 0 10 0 0 10 10 10\n"
      "polygon 1 1 5 1 5 5\n"
      "image 10 20 pair.png\n"
      "page\r\n"
      "source 30 40 pair.png transparent\n"
      "clip 0 0 100 0 100 100\n"
      "unclip\n",
      error);
  ASSERT_TRUE(drawing) << error;
  const std::vector<Drawing_Op> ops = {Drawing_Op::clear, Drawing_Op::colour, Drawing_Op::dot,    Drawing_Op::dot,
                                       Drawing_Op::strip, Drawing_Op::polygon, Drawing_Op::image, Drawing_Op::page,
                                       Drawing_Op::source, Drawing_Op::clip,   Drawing_Op::unclip};
  ASSERT_EQ(drawing->commands.size(), ops.size());
  for (size_t i = 0; i < ops.size(); ++i) EXPECT_EQ(drawing->commands[i].op, ops[i]) << "command " << i;
  const auto& c = drawing->commands;
  EXPECT_EQ(c[0].line, 3u);
  EXPECT_EQ(c[1].colour, 0xFF8001u);  // red, green, blue as the host's value: blue lowest
  // A dot given only X and Y has no colour of its own; the trailing "# orange" on the colour line
  // is dropped as a comment.
  EXPECT_FALSE(c[2].has_colour);
  // Points read from the text get z = 0.
  EXPECT_EQ(c[2].points, (std::vector<KT_DCI_Point>{{-5, 7, 0}}));
  EXPECT_TRUE(c[3].has_colour);
  // The optional 16 32 48 pack into one byte each, in the same order as for the colour command.
  EXPECT_EQ(c[3].colour, 0x102030u);
  // The strip's eight numbers are read as four x y pairs.
  EXPECT_EQ(c[4].points.size(), 4u);
  EXPECT_EQ(c[5].points, (std::vector<KT_DCI_Point>{{1, 1, 0}, {5, 1, 0}, {5, 5, 0}}));
  EXPECT_EQ(c[6].points, (std::vector<KT_DCI_Point>{{10, 20, 0}}));
  EXPECT_FALSE(c[6].transparent);
  // Command 8 is the source line, the only one that ends in "transparent".
  EXPECT_TRUE(c[8].transparent);
  // The image and source commands name the same file, so both point to the same entry of
  // drawing->images.
  EXPECT_EQ(c[8].image, c[6].image);
  EXPECT_EQ(c[10].line, 13u);
  EXPECT_EQ(drawing->images.size(), 1u);
  // The one page command splits the commands into two pages.
  EXPECT_EQ(drawing->page_count(), 2u);
}

TEST(Drawing, ReadsAnImageFileOnceHoweverOftenItIsPlaced) {
  Fake_Images images;
  std::string error;
  const std::optional<Drawing> drawing =
      parse_drawing("image 0 0 pair.png\nsource 5 5 pair.png\nimage 9 9 pair.png\n", images.files(), error);
  ASSERT_TRUE(drawing) << error;
  // Three placements, two of them image and one source, lead to a single read of the file.
  EXPECT_EQ(images.reads, 1);
  EXPECT_EQ(drawing->images.size(), 1u);
}

TEST(Drawing, AnEmptyTextIsOneBlankPage) {
  std::string error;
  const std::optional<Drawing> drawing = parse("", error);
  ASSERT_TRUE(drawing) << error;
  EXPECT_TRUE(drawing->commands.empty());
  // A drawing with no commands still counts as one page.
  EXPECT_EQ(drawing->page_count(), 1u);
}

// One bad text and the exact error it must produce, including the line number.
struct Bad_Line {
  const char* text;
  const char* error;
};

// Command names are case-sensitive. Numbers must be plain decimals within range; hex, a fraction,
// a lone sign, or a value too large for any integer are each reported as out of range. Point
// counts, x y pairs and trailing words are checked per command.
TEST(Drawing, ABadLineIsRefusedWithItsNumber) {
  const Bad_Line cases[] = {
      {"clear\nline 1 2\n", "line 2: unknown command \"line\""},
      {"Clear\n", "line 1: unknown command \"Clear\""},
      {"clear now\n", "line 1: expected \"clear\""},
      {"\n\ncolour 1 2\n", "line 3: expected \"colour RED GREEN BLUE\""},
      {"colour 1 2 256\n", "line 1: blue must be a whole number from 0 to 255, not \"256\""},
      {"colour -1 2 3\n", "line 1: red must be a whole number from 0 to 255, not \"-1\""},
      {"dot 1\n", "line 1: expected \"dot X Y [RED GREEN BLUE]\""},
      {"dot 1 2 3\n", "line 1: expected \"dot X Y [RED GREEN BLUE]\""},
      {"dot 1 2 3 4 5 6\n", "line 1: expected \"dot X Y [RED GREEN BLUE]\""},
      {"dot 1.5 2\n", "line 1: x must be a whole number from -1000000 to 1000000, not \"1.5\""},
      {"dot 1 1000001\n", "line 1: y must be a whole number from -1000000 to 1000000, not \"1000001\""},
      {"dot 0x10 2\n", "line 1: x must be a whole number from -1000000 to 1000000, not \"0x10\""},
      {"dot - 2\n", "line 1: x must be a whole number from -1000000 to 1000000, not \"-\""},
      {"dot 99999999999999999999 2\n",
       "line 1: x must be a whole number from -1000000 to 1000000, not \"99999999999999999999\""},
      {"strip\n", "line 1: a strip needs at least 3 points, not 0"},
      {"polygon 1 1 2 2\n", "line 1: a polygon needs at least 3 points, not 2"},
      {"polygon 1 1 2 2 3\n", "line 1: a polygon takes x y pairs; the last y is missing"},
      {"clip 0 0 1 1\n", "line 1: a clip contour needs at least 3 points, not 2"},
      {"image 1 2\n", "line 1: expected \"image X Y FILE.png\""},
      {"image 1 2 other.png\n", "line 1: cannot open other.png"},
      {"source 1 2 pair.png opaque\n", "line 1: expected \"transparent\", not \"opaque\""},
      {"unclip all\n", "line 1: expected \"unclip\""},
      {"page 2\n", "line 1: expected \"page\""},
  };
  // Every case gets its own parse and its own error string, so no message is carried over from the
  // case before.
  for (const Bad_Line& bad : cases) {
    std::string error;
    EXPECT_FALSE(parse(bad.text, error)) << bad.text;
    EXPECT_EQ(error, bad.error) << bad.text;
  }
}

TEST(Drawing, ANulByteIsRefused) {
  std::string error;
  EXPECT_FALSE(parse(std::string("clear\n\0clear\n", 13), error));
  EXPECT_EQ(error, "line 2: a NUL byte");
}

TEST(Drawing, BoundsAreRefusedNotCut) {
  std::string error;
  std::string long_line = "polygon";
  // Adding kDrawingMaxPoints + 1 pairs puts the polygon exactly one point over the limit.
  for (size_t i = 0; i <= kDrawingMaxPoints; ++i) long_line += " 1 2";
  EXPECT_FALSE(parse("clear\n" + long_line + "\n", error));
  EXPECT_EQ(error, "line 2: a polygon takes at most 100000 points");

  // The 8 bytes of "dot 1 2 " plus kDrawingMaxLineBytes spaces push the line over the limit, even
  // though the excess is only trailing blanks.
  EXPECT_FALSE(parse("dot 1 2 " + std::string(kDrawingMaxLineBytes, ' ') + "\n", error));
  EXPECT_EQ(error, "line 1: longer than 1048576 bytes");

  std::string pages;
  for (size_t i = 0; i < kDrawingMaxPages; ++i) pages += "page\n";
  EXPECT_FALSE(parse(pages, error));
  EXPECT_EQ(error, "line 1000: a drawing holds at most 1000 pages");

  // A text one byte over the total limit is refused with no line number, because the whole text is
  // measured before any line is read.
  EXPECT_FALSE(parse(std::string(kDrawingMaxBytes + 1, '\n'), error));
  EXPECT_EQ(error, "the drawing is larger than 67108864 bytes");
}

// A program that renders drawings it does not trust reads them within tighter bounds.
TEST(Drawing, TighterLimitsAreKept) {
  Drawing_Limits limits;
  limits.max_bytes = 40;
  limits.max_line_bytes = 30;
  limits.max_coordinate = 100;
  limits.max_points = 3;
  limits.max_commands = 2;
  limits.max_pages = 2;
  // 41 newlines is one byte over max_bytes.
  const std::string too_long(41, '\n');
  const Bad_Line cases[] = {
      {"dot 101 0\n", "line 1: x must be a whole number from -100 to 100, not \"101\""},
      {"dot 0 -101\n", "line 1: y must be a whole number from -100 to 100, not \"-101\""},
      {"strip 0 0 1 1 2 2 3 3\n", "line 1: a strip takes at most 3 points"},
      {"clear\nclear\nclear\n", "line 3: a drawing holds at most 2 commands"},
      {"page\npage\n", "line 2: a drawing holds at most 2 pages"},
      {"polygon 100 100 100 100 100 100 1\n", "line 1: longer than 30 bytes"},
      {too_long.c_str(), "the drawing is larger than 40 bytes"},
  };
  for (const Bad_Line& bad : cases) {
    Fake_Images images;
    std::string error;
    EXPECT_FALSE(parse_drawing(bad.text, images.files(), error, limits)) << bad.text;
    EXPECT_EQ(error, bad.error) << bad.text;
  }
  Fake_Images images;
  std::string error;
  // The values at the limits are accepted: coordinates of ±100, exactly three points, two
  // commands, a longest line of 19 bytes and 33 bytes in all.
  EXPECT_TRUE(parse_drawing("dot -100 100\npolygon 1 2 3 4 5 6\n", images.files(), error, limits)) << error;
}

TEST(Drawing, ReadsItsImagesBesideTheDrawingFile) {
  TempLayout layout;
  // The image is written next to the drawing, and the drawing names it without a folder, so the
  // name resolves relative to the drawing's folder.
  layout.write_bytes("sheet/pixels.png", kRgbaPng);
  const std::filesystem::path file = layout.write("sheet/a.drawing", "image 0 0 pixels.png\n");
  std::string error;
  const std::optional<Drawing> drawing = read_drawing(file, error);
  ASSERT_TRUE(drawing) << error;
  ASSERT_EQ(drawing->images.size(), 1u);
  const Png_Image& image = *drawing->images[0];
  EXPECT_EQ(image.width, 3);
  EXPECT_EQ(image.height, 2);
  // Red lowest, alpha on top: red, green, half-transparent blue; a colour with alpha 0, white, black.
  EXPECT_EQ(all_pixels(image), (std::vector<uint32_t>{0xFF0000FFu, 0xFF00FF00u, 0x80FF0000u, 0x00302010u, 0xFFFFFFFFu,
                                                 0xFF000000u}));
}

TEST(Drawing, AFileThatIsNoPngNamesTheDrawingAndTheLine) {
  TempLayout layout;
  layout.write("sheet/pixels.png", "not a picture");
  const std::filesystem::path file = layout.write("sheet/a.drawing", "clear\nimage 0 0 pixels.png\n");
  std::string error;
  EXPECT_FALSE(read_drawing(file, error));
  // The error names the drawing file, the line, and the image's full path.
  EXPECT_EQ(error, file.string() + ", line 2: " + layout.path("sheet/pixels.png").string() + " is not a PNG file");
}

TEST(Drawing, APngThatCannotBeReadIsRefusedWithTheFileNamed) {
  TempLayout layout;
  // Cut inside its image data; and a header of 20000 x 1 pixels, wider than 16384.
  const std::vector<unsigned char> truncated(kRgbaPng.begin(), kRgbaPng.begin() + 60);
  const std::vector<unsigned char> too_wide = {
      0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44,
      0x52, 0x00, 0x00, 0x4E, 0x20, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x3B,
      0xB4, 0x9E, 0x8E, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  for (const auto& bytes : {truncated, too_wide}) {
    const std::filesystem::path file = layout.write_bytes("bad.png", bytes);
    std::string error;
    EXPECT_FALSE(read_png(file, error));
    // rfind from position 0 only matches a prefix, so this checks that the error begins with the
    // file's path and ": ".
    EXPECT_EQ(error.rfind(file.string() + ": ", 0), 0u) << error;
    // Some message must follow the prefix.
    EXPECT_GT(error.size(), file.string().size() + 2) << error;
  }
}

// A header claiming 16384 x 4096 pixels (256 MB decoded) in a 200-byte file is refused from its
// size before any pixel is allocated: read in a child process whose address space may grow by no
// more than 64 MB.
TEST(PngSizeDeathTest, AClaimTheFileCannotHoldIsRefusedBeforeAnyPixelIsAllocated) {
  TempLayout layout;
  const std::filesystem::path file = layout.write_bytes("cut.png", png_with_header(16384, 4096, 8, 6, 200));
  const std::string expected =
      file.string() + ": the image is 16384 x 4096 pixels, more than the file's 200 bytes can hold";
  // The process's current address space, which the child's limit is measured from.
  const std::size_t space = address_space();
  ASSERT_GT(space, 0u);
  const auto read_within_64_mb_more = [&] {
    // Both the soft and hard limits are set to the current space plus 64 MiB, so decoding 256 MB
    // of pixels could not fit.
    const std::size_t most = space + (std::size_t{64} << 20);
    const rlimit limit{most, most};
    // Exit code 2 marks a limit that could not be set, which is distinct from a wrong result (1).
    if (setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(2);
    std::string error;
    // It passes only when the read fails with the size message; a failed allocation would give a
    // different message or crash, and the test would fail.
    const bool refused = !read_png(file, error) && error == expected;
    std::_Exit(refused ? 0 : 1);
  };
  // EXPECT_EXIT runs the lambda in a child process, so the address-space limit never reaches the
  // test process; _Exit ends the child without running destructors or atexit handlers.
  EXPECT_EXIT(read_within_64_mb_more(), testing::ExitedWithCode(0), "");
}

// A file on disk is decoded once, whatever names and links reach it; another file with the same
// bytes is an image of its own. Links that stay in the drawing's folder are followed, and so is a
// link the drawing itself is read through.
TEST(Drawing, AFileIsOneImageUnderEveryName) {
  TempLayout layout;
  const std::filesystem::path png = layout.write_bytes("sheet/g.png", kRgbaPng);
  // A hard link is another name for the same file on disk.
  std::filesystem::create_hard_link(png, layout.path("sheet/link.png"));
  std::filesystem::create_symlink("g.png", layout.path("sheet/soft.png"));
  // A link to its own folder, so here/g.png still reaches the drawing's folder.
  std::filesystem::create_symlink(".", layout.path("sheet/here"));
  // sub must exist for "sub/../g.png" to resolve.
  std::filesystem::create_directories(layout.path("sheet/sub"));
  // Same bytes, different file: this must become a second image.
  layout.write_bytes("sheet/copy.png", kRgbaPng);
  layout.write("sheet/a.drawing",
               "image 0 0 g.png\n"
               "image 1 1 ./g.png\n"
               "source 2 2 ././g.png\n"
               "image 3 3 sub/../g.png\n"
               "image 4 4 link.png\n"
               "image 5 5 copy.png\n"
               "image 6 6 g.png\n"
               "image 7 7 soft.png\n"
               "source 8 8 here/g.png\n");
  // The second pass reads the drawing through a link to its folder.
  std::filesystem::create_symlink("sheet", layout.path("via"));
  for (const char* name : {"sheet/a.drawing", "via/a.drawing"}) {
    SCOPED_TRACE(name);
    std::string error;
    const std::optional<Drawing> drawing = read_drawing(layout.path(name), error);
    ASSERT_TRUE(drawing) << error;
    ASSERT_EQ(drawing->images.size(), 2u);
    std::vector<size_t> indices;
    for (const Drawing_Command& command : drawing->commands) indices.push_back(command.image);
    // Only the sixth command, copy.png, gets image 1.
    EXPECT_EQ(indices, (std::vector<size_t>{0, 0, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(all_pixels(*drawing->images[1]), all_pixels(*drawing->images[0]));
    const std::filesystem::path folder = layout.path(name).parent_path();
    // The recorded paths are under the folder the drawing was named through (via/ on the second
    // pass) and are listed in order of first use.
    EXPECT_EQ(drawing->image_files, (std::vector<std::filesystem::path>{folder / "g.png", folder / "copy.png"}));
  }
}

// The count of image files and their pixels together are checked from the header of the next
// file, before its pixels are decoded: the last file here has a good header over broken data.
TEST(Drawing, ImageFilesAndTheirPixelsAreBoundedBeforeTheNextIsDecoded) {
  TempLayout layout;
  layout.write_bytes("sheet/a.png", kRgbaPng);
  layout.write_bytes("sheet/b.png", kRgbaPng);
  const std::filesystem::path broken = layout.write_bytes("sheet/broken.png", png_with_header(3, 2, 8, 6, 100));
  Drawing_Limits files_bound;
  // ./a.png is the same file as a.png, so broken.png is the third file.
  files_bound.max_images = 2;
  Drawing_Limits pixels_bound;
  pixels_bound.max_image_pixels = 17;  // two images of 3 x 2 pixels, not three
  const struct {
    const Drawing_Limits& limits;
    const char* text;
    std::string error;  // after the drawing's name
  } cases[] = {
      {files_bound, "image 0 0 a.png\nimage 0 0 ./a.png\nimage 0 0 b.png\nimage 0 0 broken.png\n",
       "line 4: a drawing names at most 2 image files"},
      {pixels_bound, "image 0 0 a.png\nimage 0 0 b.png\nimage 0 0 ./b.png\nimage 0 0 broken.png\n",
       "line 4: " + broken.string() + ": the drawing's images would hold 18 pixels; at most 17 together"},
  };
  for (const auto& c : cases) {
    // Each case rewrites the same drawing file.
    const std::filesystem::path file = layout.write("sheet/a.drawing", c.text);
    std::string error;
    EXPECT_FALSE(read_drawing(file, error, c.limits)) << c.text;
    EXPECT_EQ(error, file.string() + ", " + c.error);
  }
}

// Bytes this process has read from files so far.
uint64_t bytes_read() {
  // Linux only; the rchar field counts bytes returned by read calls, including reads of this file
  // itself.
  std::ifstream io("/proc/self/io");
  std::string field;
  uint64_t value = 0;
  // Each line is "name: value", so reading a word and then a number steps through the fields.
  while (io >> field >> value) {
    if (field == "rchar:") return value;
  }
  // Returns 0 when the file or the field is missing.
  return 0;
}

TEST(Drawing, ADrawingOverItsLimitIsRefusedFromItsSizeUnread) {
  TempLayout layout;
  // 1 MiB of newlines, far over the 1000-byte limit set below.
  const std::filesystem::path file = layout.write("a.drawing", std::string(1 << 20, '\n'));
  Drawing_Limits limits;
  limits.max_bytes = 1000;
  std::string error;
  const uint64_t before = bytes_read();
  EXPECT_FALSE(read_drawing(file, error, limits));
  // Reading /proc/self/io takes a few hundred bytes; the drawing's first piece would be 64 KiB.
  EXPECT_LT(bytes_read() - before, 4096u);
  // When the drawing is read from a file, the size error names that file, unlike the message from
  // parsing text.
  EXPECT_EQ(error, "the drawing " + file.string() + " is larger than 1000 bytes");
}

TEST(Drawing, TheSampleSheetReads) {
  std::string error;
  const std::optional<Drawing> drawing = read_drawing(LX9R_SAMPLE_DRAWING, error);
  ASSERT_TRUE(drawing) << error;
  EXPECT_EQ(drawing->page_count(), 1u);
  ASSERT_EQ(drawing->images.size(), 1u);
  EXPECT_EQ(drawing->images[0]->width, 640);
  EXPECT_EQ(drawing->images[0]->height, 400);
}

TEST(Drawing, AMissingDrawingIsAnError) {
  TempLayout layout;
  std::string error;
  EXPECT_FALSE(read_drawing(layout.path("none.drawing"), error));
  EXPECT_EQ(error, "cannot open the drawing " + layout.path("none.drawing").string());
}

}  // namespace

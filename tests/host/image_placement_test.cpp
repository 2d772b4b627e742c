// A drawing's `image` placements as the host renders them: every pixel that lands in the window is
// drawn as the image has it, whatever part of the image lies off the window, and the renderer is
// handed only that part (nothing for a placement wholly off the window), from the file's own rows
// when it holds host colours, otherwise from one copy per file.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <morva/kt_palette.h>
#include <morva/kt_renderer.h>
#include <morva/kt_standard_draw.h>

#include "host/drawing.h"
#include "host/drawing_render.h"
#include "host/image_crops.h"
#include "recording_renderer.h"

namespace {

// The few colours the test images are made of: red, green, blue; their palette entry on palette
// pages (the test palette holds them at these entries, grey elsewhere).
struct Ink {
  uint8_t red, green, blue;
  int index;
};
constexpr std::array<Ink, 6> kInks = {{
    {0, 0, 0, 10},        // black: the one colour that sets a bit on a bitonal page (format 3)
    {255, 255, 255, 11},  // white
    {200, 30, 40, 12},
    {10, 250, 60, 13},
    {90, 20, 230, 14},
    {1, 2, 3, 15},  // nearly black: a clear bit
}};

// The ink of pixel (c, r) of test image `image`; every fourth pixel has alpha 0, which an image
// placement does not look at.
const Ink& ink_at(int image, int32_t c, int32_t r) { return kInks[(c * 3 + r * 5 + image) % kInks.size()]; }
uint8_t alpha_at(int32_t c, int32_t r) { return (c + r) % 4 == 0 ? 0 : 0xFF; }

// How a test image is held: in host colours, handed to the renderer as it is, or as codes of a
// colour table, of which the host converts the part that lands.
enum class Form { host_colours, codes };

// Test image `image` of `width` x `height` pixels as a drawing holds it.
std::shared_ptr<const Png_Image> test_image(int image, int32_t width, int32_t height, Form form) {
  std::vector<uint32_t> pixels;  // red lowest
  for (int32_t r = 0; r < height; ++r) {
    for (int32_t c = 0; c < width; ++c) {
      const Ink& ink = ink_at(image, c, r);
      pixels.push_back(ink.red | ink.green << 8 | ink.blue << 16 | uint32_t{alpha_at(c, r)} << 24);
    }
  }
  if (form == Form::host_colours) return std::make_shared<const Png_Image>(Png_Image::of_rgba(width, height, pixels));
  // 8-bit codes: the ink, then the ink with alpha 0.
  Png_Image codes;
  codes.width = width;
  codes.height = height;
  codes.layout = Png_Image::Layout::codes;
  codes.code_bits = 8;
  codes.colours.assign(256, 0);
  for (std::size_t i = 0; i < kInks.size(); ++i) {
    const uint32_t colour = kInks[i].red | kInks[i].green << 8 | kInks[i].blue << 16;
    codes.colours[i] = colour | 0xFF000000;
    codes.colours[i + kInks.size()] = colour;
  }
  codes.row_bytes = static_cast<size_t>(width);
  codes.rows = Large_Buffer<uint8_t>(pixels.size());
  std::transform(pixels.begin(), pixels.end(), codes.rows.begin(), [](uint32_t pixel) {
    const auto ink = std::find_if(kInks.begin(), kInks.end(), [pixel](const Ink& k) {
      return static_cast<uint32_t>(k.red | k.green << 8 | k.blue << 16) == (pixel & 0xFFFFFF);
    });
    return static_cast<uint8_t>((ink - kInks.begin()) + ((pixel >> 24) == 0 ? kInks.size() : 0));
  });
  return std::make_shared<const Png_Image>(std::move(codes));
}

// What the page shows of pixel (c, r) of `image` in `color_system`, as the recording renderer
// keeps it: the palette entry, the host colour with its fourth byte (blue lowest), or the bit.
int64_t shown(int color_system, int image, int32_t c, int32_t r) {
  const Ink& ink = ink_at(image, c, r);
  if (color_system == 0) return ink.index;
  if (color_system == 1) return int64_t{alpha_at(c, r)} << 24 | ink.red << 16 | ink.green << 8 | ink.blue;
  return ink.red == 0 && ink.green == 0 && ink.blue == 0 ? 1 : 0;
}

// A recording renderer whose image action (91) notes what it is handed, then draws it with the
// host's standard routine as the plug-in does for an image with its own pixels.
class Image_Recorder : public Recording_Renderer {
 public:
  Image_Recorder(int32_t color_system, int32_t last_x, int32_t last_y)
      : Recording_Renderer(color_system, last_x, last_y) {
    bind_action(KT_ACTION_DCI_IMAGE, this, kt_action_hook<KT_ACTION_DCI_IMAGE>(draw));
    KT_Palette palette;
    for (int i = 0; i < 256; ++i) palette.set_entry(i, KT_Color(0x80, 0x80, 0x80, 0xFF));
    for (const Ink& ink : kInks) palette.set_entry(ink.index, KT_Color(ink.red, ink.green, ink.blue, 0xFF));
    renderer_options().set_palette(palette);
  }

  std::vector<int64_t> handed;             // pixels of each image handed over
  std::vector<const void*> handed_pixels;  // and where they were

 private:
  static void draw(const KT_Renderer_Data* object, const KT_Rendition* rendition, const KT_DCI_Point* corner,
                   const KT_Shared_Image* image) {
    auto& self = *const_cast<Image_Recorder*>(dynamic_cast<const Image_Recorder*>(object));
    self.handed.push_back(int64_t{image->data->width} * image->data->rows);
    self.handed_pixels.push_back(image->data->pixels);
    KD_Standard_Draw_DCI_Image(object, rendition, corner, image);
  }
};

// The drawing `text`, whose images are the test images "a.png" (6 x 4, image 0), "b.png" (30 x 20,
// image 1) and "c.png" (10 x 8, image 2), held in `form`.
Drawing drawing_of(const std::string& text, Form form) {
  const std::map<std::string, std::shared_ptr<const Png_Image>> images = {{"a.png", test_image(0, 6, 4, form)},
                                                                          {"b.png", test_image(1, 30, 20, form)},
                                                                          {"c.png", test_image(2, 10, 8, form)}};
  std::string error;
  std::optional<Drawing> drawing = parse_drawing(
      text, [&](const std::string& name, std::string&) { return images.at(name); }, error);
  EXPECT_TRUE(drawing) << error;
  return drawing ? std::move(*drawing) : Drawing{};
}

// Paints what the page must show after the drawing's placements: pixel (c, r) of a placement at
// (x, y) at renderer position (x + c, y - r) when that lies in the window, the later placement
// over the earlier. Values and write counts by position.
struct Expected_Page {
  Expected_Page(int color_system, int32_t last_x, int32_t last_y, const Drawing& drawing) : last_x(last_x) {
    values.assign((last_x + 1) * (last_y + 1), Recording_Renderer::kUnwritten);
    writes.assign(values.size(), 0);
    for (const Drawing_Command& command : drawing.commands) {
      if (command.op != Drawing_Op::image) continue;
      const Png_Image& png = *drawing.images[command.image];
      const int image = png.width == 6 ? 0 : png.width == 30 ? 1 : 2;
      for (int32_t r = 0; r < png.height; ++r) {
        for (int32_t c = 0; c < png.width; ++c) {
          const int32_t x = command.points[0].x + c, y = command.points[0].y - r;
          if (x < 0 || x > last_x || y < 0 || y > last_y) continue;
          values[y * (last_x + 1) + x] = shown(color_system, image, c, r);
          ++writes[y * (last_x + 1) + x];
        }
      }
    }
  }
  int32_t last_x;
  std::vector<int64_t> values;
  std::vector<int> writes;
};

// The first position where the canvas differs from the expected page, or "".
std::string first_difference(const Image_Recorder& canvas, const Expected_Page& expected) {
  for (int32_t y = 0; y <= canvas.last_y(); ++y) {
    for (int32_t x = 0; x <= canvas.last_x(); ++x) {
      const size_t i = y * (expected.last_x + 1) + x;
      if (canvas.at(x, y) != expected.values[i] || canvas.writes(x, y) != expected.writes[i]) {
        return "at (" + std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(canvas.at(x, y)) +
               " written " + std::to_string(canvas.writes(x, y)) + " times, expected " +
               std::to_string(expected.values[i]) + " written " + std::to_string(expected.writes[i]) + " times";
      }
    }
  }
  return "";
}

// In a window of columns 0 to 20 and rows 0 to 15: b.png larger than the window across all of it,
// then a.png across each edge and corner, wholly off each side, and inside; both placed off it too;
// c.png twice across the left edge, so that its columns 0 and 1 land nowhere.
// With the pixels each placement lands in the window.
constexpr int32_t kLastX = 20;
constexpr int32_t kLastY = 15;
constexpr char kEdges[] =
    "image -5 17 b.png\n"   // columns 5 to 25 and rows 2 to 17 of b land: 21 x 16
    "image -2 10 a.png\n"   // across the left edge: columns 2 to 5, 4 x 4
    "image 17 10 a.png\n"   // across the right edge: columns 0 to 3, 4 x 4
    "image 5 17 a.png\n"    // across the top: rows 2 and 3, 6 x 2
    "image 12 2 a.png\n"    // across the bottom: rows 0 to 2, 6 x 3
    "image -3 17 a.png\n"   // across the top left corner: columns 3 to 5, rows 2 and 3
    "image 18 1 a.png\n"    // across the bottom right corner: columns 0 to 2, rows 0 and 1
    "image -6 8 a.png\n"    // wholly left of the window
    "image 21 8 a.png\n"    // wholly right of it
    "image 5 19 a.png\n"    // wholly above it
    "image 5 -1 a.png\n"    // wholly below it
    "image 25 40 b.png\n"   // b wholly off it
    "image 8 9 a.png\n"     // wholly inside: 6 x 4
    "image -4 5 c.png\n"    // columns 4 to 9, rows 0 to 5: 6 x 6
    "image -2 14 c.png\n";  // columns 2 to 9, rows 0 to 7: 8 x 8
const std::vector<int64_t> kEdgesHanded = {336, 16, 16, 12, 18, 6, 6, 0, 0, 0, 0, 0, 24, 36, 64};

std::string form_name(Form form) { return form == Form::host_colours ? "HostColours" : "Codes"; }

class ImagePlacement : public ::testing::TestWithParam<std::tuple<int, Form>> {};

TEST_P(ImagePlacement, EveryPixelInTheWindowIsDrawnAndOnlyThePartThatLandsIsHandedOver) {
  const auto [color_system, form] = GetParam();
  const Drawing drawing = drawing_of(kEdges, form);
  Image_Recorder canvas(color_system, kLastX, kLastY);
  Drawing_Renderer(drawing).draw_page(canvas);
  EXPECT_EQ(first_difference(canvas, Expected_Page(color_system, kLastX, kLastY, drawing)), "");
  EXPECT_EQ(canvas.outside_calls, 0);
  // The hook runs for every placement, those wholly off the window too.
  EXPECT_EQ(canvas.handed, kEdgesHanded);
}

INSTANTIATE_TEST_SUITE_P(ColourSystems, ImagePlacement,
                         ::testing::Combine(::testing::Values(0, 1, 2),
                                            ::testing::Values(Form::host_colours, Form::codes)),
                         [](const auto& info) {
                           const int color_system = std::get<0>(info.param);
                           return std::string(color_system == 0   ? "Palette"
                                              : color_system == 1 ? "Rgb"
                                                                  : "Bitonal") +
                                  form_name(std::get<1>(info.param));
                         });

class ImagePlacements : public ::testing::TestWithParam<Form> {};

TEST_P(ImagePlacements, OfOneFileShareOneCopy) {
  const Drawing drawing =
      drawing_of("image 8 9 a.png\nimage -2 10 b.png\nimage 8 9 a.png\nimage 3 6 a.png\n", GetParam());
  Image_Recorder canvas(1, kLastX, kLastY);
  Drawing_Renderer(drawing).draw_page(canvas);
  ASSERT_EQ(canvas.handed_pixels.size(), 4u);
  EXPECT_EQ(canvas.handed_pixels[0], canvas.handed_pixels[2]);
  // a.png's copy spans columns 0 to 5 and rows 0 to 3 of both its placements: the placement
  // 5 columns left and 3 rows lower starts at the same pixel.
  EXPECT_EQ(canvas.handed_pixels[3], canvas.handed_pixels[0]);
  EXPECT_NE(canvas.handed_pixels[1], canvas.handed_pixels[0]);
  // Host colours are handed as the file holds them: b.png's placement lands from its column 2 on.
  const bool own_rows = canvas.handed_pixels[0] == drawing.images[0]->rows.data() &&
                        canvas.handed_pixels[1] == drawing.images[1]->rows.data() + 2 * 4;
  EXPECT_EQ(own_rows, GetParam() == Form::host_colours);
}

TEST_P(ImagePlacements, AWindowOfAnotherSizeOnALaterPageGetsTheImagesThatLandInIt) {
  // Page 1 in the small window shows columns 0 to 3 of a.png at x 17 and none of b.png at x 25;
  // page 2, in a window of 40 x 50, shows both whole.
  const Drawing drawing =
      drawing_of("image 17 10 a.png\nimage 25 40 b.png\npage\nimage 17 10 a.png\nimage 25 40 b.png\n", GetParam());
  Drawing_Renderer renderer(drawing);
  Image_Recorder small(1, kLastX, kLastY);
  renderer.draw_page(small);
  Image_Recorder large(1, 60, 50);
  renderer.draw_page(large);
  EXPECT_EQ(small.handed, (std::vector<int64_t>{16, 0}));
  EXPECT_EQ(large.handed, (std::vector<int64_t>{24, 600}));
  Drawing page_2 = drawing_of("image 17 10 a.png\nimage 25 40 b.png\n", GetParam());
  EXPECT_EQ(first_difference(large, Expected_Page(1, 60, 50, page_2)), "");
}

INSTANTIATE_TEST_SUITE_P(Forms, ImagePlacements, ::testing::Values(Form::host_colours, Form::codes),
                         [](const auto& info) { return form_name(info.param); });

// The copy a file of codes is converted into holds the rectangle around the parts of it that land
// in the window, no more: a placement wholly off the window, on any side, widens it by nothing,
// whether it comes before or after the ones that land.
TEST(ImageCopies, HoldTheRectangleOfThePartsThatLandOnly) {
  struct Copies {
    const char* drawing;
    int64_t pixels;
  };
  const Copies cases[] = {
      {"image -5 17 b.png\n", 336},                       // columns 5 to 25, rows 2 to 17 land: 21 x 16
      {"image -5 17 b.png\nimage -40 10 b.png\n", 336},  // and b wholly left of the window
      {"image -5 17 b.png\nimage 21 10 b.png\n", 336},   // right of it
      {"image -5 17 b.png\nimage 5 40 b.png\n", 336},    // above it
      {"image -5 17 b.png\nimage 5 -1 b.png\n", 336},    // below it
      {"image -5 17 b.png\nimage -40 -1 b.png\n", 336},  // below and left of it
      {"image 21 10 b.png\nimage 5 -1 b.png\nimage -5 17 b.png\n", 336},
      {"image -5 17 b.png\nimage 10 5 b.png\n", 468},  // and columns 0 to 10, rows 0 to 5: 26 x 18 in all
      {"image -5 17 b.png\nimage 8 9 a.png\nimage 21 8 a.png\n", 360},  // and all of a, 6 x 4
      {"image 21 8 a.png\nimage 5 40 b.png\n", 0},
  };
  for (const Copies& copies : cases) {
    SCOPED_TRACE(copies.drawing);
    const Drawing drawing = drawing_of(copies.drawing, Form::codes);
    Image_Crops crops(drawing);
    for (const Drawing_Command& command : drawing.commands) {
      KT_DCI_Point corner;
      crops.part(command, KT_Int_XY{kLastX, kLastY}, corner);
    }
    EXPECT_EQ(crops.held_pixels(), copies.pixels);
  }
}

}  // namespace

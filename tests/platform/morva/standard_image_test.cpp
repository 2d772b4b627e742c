// The standard image rasterisers draw a shared image's own pixels (1, 8 and 32 bits) and bitonal
// rectangles of another format through the colour system's image action, clipped to the window.
#include <morva/kt_standard_draw.h>

#include <random>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "frame/support/host_object_test.h"
#include "recording_renderer.h"

namespace {

constexpr int64_t kNone = Recording_Renderer::kUnwritten;

class StandardImageTest : public Host_Object_Test {
 protected:
  StandardImageTest() {
    rendition_data.color = &color;
    rendition.data = &rendition_data;
  }

  void image_of(int32_t kind, int32_t width, int32_t rows, int32_t row_bytes, const void* pixels) {
    data = KT_Shared_Image_Data{};
    data.kind = kind;
    data.width = width;
    data.rows = rows;
    data.row_bytes = row_bytes;
    data.pixels = pixels;
    image.data = &data;
  }

  // Renderer values of a row of the canvas, x0 to x1.
  static std::vector<int64_t> row(const Recording_Renderer& canvas, int32_t y, int32_t x0, int32_t x1) {
    std::vector<int64_t> values;
    for (int32_t x = x0; x <= x1; ++x) values.push_back(canvas.at(x, y));
    return values;
  }

  KT_Rendition_Color color{0x00000000, 9};  // black, index 9
  KT_Rendition_Data rendition_data;
  KT_Rendition rendition;
  KT_Shared_Image_Data data;
  KT_Shared_Image image;
};

// A 3 by 2 image of host colours (blue lowest), rows 16 bytes apart.
const uint8_t kRgb32[2 * 16] = {
    0x01, 0x02, 0x03, 0x04, 0x11, 0x12, 0x13, 0x00, 0x21, 0x22, 0x23, 0x00, 0xEE, 0xEE, 0xEE, 0xEE,
    0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0xEE, 0xEE, 0xEE, 0xEE,
};

TEST_F(StandardImageTest, ThirtyTwoBitPixelsGoToTheRgbActionRowByRowFromTheTop) {
  Recording_Renderer canvas(1, 10, 8);
  image_of(KT_IMAGE_KIND_RGB32, 3, 2, 16, kRgb32);
  const KT_DCI_Point corner{4, 6, 0};
  KD_Standard_Draw_DCI_Image(&canvas, &rendition, &corner, &image);
  EXPECT_EQ(row(canvas, 6, 3, 7), (std::vector<int64_t>{kNone, 0x04030201, 0x00131211, 0x00232221, kNone}));
  EXPECT_EQ(row(canvas, 5, 3, 7), (std::vector<int64_t>{kNone, 0x00000000, 0x00FFFFFF, 0x00FF0000, kNone}));
  EXPECT_EQ(row(canvas, 7, 4, 6), (std::vector<int64_t>{kNone, kNone, kNone}));
  EXPECT_EQ(row(canvas, 4, 4, 6), (std::vector<int64_t>{kNone, kNone, kNone}));
  EXPECT_EQ(canvas.calls, 2);
}

TEST_F(StandardImageTest, AnImageOverTheWindowsEdgeIsClipped) {
  Recording_Renderer canvas(1, 10, 8);
  image_of(KT_IMAGE_KIND_RGB32, 3, 2, 16, kRgb32);
  // Row 0 would lie on y 9, above the window; column 0 on x -1.
  const KT_DCI_Point corner{-1, 9, 0};
  KD_Standard_Draw_DCI_Image(&canvas, &rendition, &corner, &image);
  EXPECT_EQ(row(canvas, 8, 0, 2), (std::vector<int64_t>{0x00FFFFFF, 0x00FF0000, kNone}));
  EXPECT_EQ(canvas.calls, 1);
  EXPECT_EQ(canvas.outside_calls, 0);
  // Far outside: nothing, no call.
  const KT_DCI_Point far{2000000000, -2000000000, 0};
  KD_Standard_Draw_DCI_Image(&canvas, &rendition, &far, &image);
  EXPECT_EQ(canvas.calls, 1);
}

TEST_F(StandardImageTest, EightBitPixelsTakeTheirPaletteColoursAndSkipTransparentOnes) {
  Recording_Renderer canvas(1, 10, 8);
  const KT_Color palette[3] = {KT_Color(0x30, 0x20, 0x10, 0xFF), KT_Color(0, 0, 0, 0), KT_Color(0xFF, 0xFF, 0xFF, 1)};
  const uint8_t pixels[4] = {0, 1, 2, 3};  // 1: alpha 0; 3: beyond the palette
  image_of(KT_IMAGE_KIND_INDEX8, 4, 1, 4, pixels);
  data.palette = palette;
  data.palette_size = 3;
  const KT_DCI_Point corner{0, 0, 0};
  KD_Standard_Draw_DCI_Image(&canvas, &rendition, &corner, &image);
  EXPECT_EQ(row(canvas, 0, 0, 4), (std::vector<int64_t>{0x00302010, kNone, 0x00FFFFFF, kNone, kNone}));
  EXPECT_EQ(canvas.calls, 2);  // the transparent pixel splits the row
}

TEST_F(StandardImageTest, PalettePagesTakeTheNearestDevicePaletteEntry) {
  Recording_Renderer canvas(0, 10, 8);
  KT_Palette device_palette;
  for (int i = 0; i < 256; ++i) device_palette.set_entry(i, KT_Color(0x80, 0x80, 0x80, 0xFF));  // grey
  device_palette.set_entry(0, KT_Color(0xFF, 0xFF, 0xFF, 0xFF));  // white
  device_palette.set_entry(5, KT_Color(0xFF, 0x00, 0x00, 0xFF));  // red
  device_palette.set_entry(6, KT_Color(0x00, 0x00, 0x00, 0xFF));  // black
  device_palette.set_entry(7, KT_Color(0x00, 0x00, 0x00, 0xFF));  // black again: 6 wins the tie
  canvas.renderer_options().set_palette(device_palette);
  // Host colours white, red-ish (blue 10, green 10, red 250), black, grey-ish.
  const uint8_t pixels[16] = {0xFF, 0xFF, 0xFF, 0, 10, 10, 250, 0, 0, 0, 0, 0, 0x70, 0x90, 0x80, 0};
  image_of(KT_IMAGE_KIND_RGB32, 4, 1, 16, pixels);
  const KT_DCI_Point corner{2, 3, 0};
  KD_Standard_Draw_DCI_Image(&canvas, &rendition, &corner, &image);
  EXPECT_EQ(row(canvas, 3, 2, 5), (std::vector<int64_t>{0, 5, 6, 1}));
  // Without a device palette colours cannot be matched.
  Recording_Renderer bare(0, 10, 8);
  EXPECT_THROW(KD_Standard_Draw_DCI_Image(&bare, &rendition, &corner, &image), std::invalid_argument);
}

// Large images are matched on several processors, a band of rows at a time. Placed over the
// window's edges, every pixel that lands takes the device palette's nearest entry (by a search of
// all 256) once, and nothing else is drawn; a placement of which little lands is matched as it is
// drawn.
TEST_F(StandardImageTest, LargeImagesOnPalettePagesTakeTheNearestEntryOfEveryPixelThatLands) {
  constexpr int32_t kWidth = 1300, kRows = 1200;
  std::mt19937 random(23);
  KT_Palette device_palette;
  std::vector<KT_Color> entries;
  for (int i = 0; i < 256; ++i) {
    // Every eighth entry repeats the one before: the first of the two wins the tie.
    entries.push_back(i % 8 == 7 ? entries.back()
                                 : KT_Color(static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
                                            static_cast<uint8_t>(random()), 0xFF));
    device_palette.set_entry(i, entries.back());
  }
  const auto plain_nearest = [&](uint32_t host_colour) {
    int best = 0;
    int best_distance = -1;
    for (int i = 0; i < 256; ++i) {
      const int dr = entries[i].red - static_cast<int>(host_colour >> 16 & 0xFF);
      const int dg = entries[i].green - static_cast<int>(host_colour >> 8 & 0xFF);
      const int db = entries[i].blue - static_cast<int>(host_colour & 0xFF);
      const int distance = dr * dr + dg * dg + db * db;
      if (best_distance < 0 || distance < best_distance) {
        best = i;
        best_distance = distance;
      }
    }
    return best;
  };
  // Host colours of 16 levels a channel (4096 colours over every part of the grid), rows padded.
  const int32_t row_bytes = 4 * kWidth + 8;
  std::vector<uint8_t> pixels(static_cast<std::size_t>(row_bytes) * kRows);
  for (uint8_t& byte : pixels) byte = static_cast<uint8_t>(random() % 16 * 17);
  image_of(KT_IMAGE_KIND_RGB32, kWidth, kRows, row_bytes, pixels.data());
  std::unordered_map<uint32_t, int> searched;
  // Corners: over the left and top edges (1200 x 1100 pixels land, all the window), then the right
  // and bottom ones (50 x 41 land).
  for (const KT_DCI_Point corner : {KT_DCI_Point{-60, 1130, 0}, KT_DCI_Point{1150, 40, 0}}) {
    SCOPED_TRACE("corner " + std::to_string(corner.x) + ", " + std::to_string(corner.y));
    Recording_Renderer canvas(0, 1199, 1099);
    canvas.renderer_options().set_palette(device_palette);
    KD_Standard_Draw_DCI_Image(&canvas, &rendition, &corner, &image);
    for (int32_t y = 0; y <= canvas.last_y(); ++y) {
      for (int32_t x = 0; x <= canvas.last_x(); ++x) {
        const int32_t column = x - corner.x, image_row = corner.y - y;
        if (column < 0 || column >= kWidth || image_row < 0 || image_row >= kRows) {
          ASSERT_EQ(canvas.writes(x, y), 0) << "(" << x << ", " << y << ")";
          continue;
        }
        const uint8_t* p = pixels.data() + static_cast<std::size_t>(image_row) * row_bytes + 4 * column;
        const uint32_t colour = p[0] | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16;
        const auto found = searched.try_emplace(colour, 0);
        if (found.second) found.first->second = plain_nearest(colour);
        ASSERT_EQ(canvas.writes(x, y), 1) << "(" << x << ", " << y << ")";
        ASSERT_EQ(canvas.at(x, y), found.first->second) << "(" << x << ", " << y << ")";
      }
    }
  }
}

// On a bitonal page only black is ink: a set bit with format code 3, a clear one with code 1.
TEST_F(StandardImageTest, BitonalPagesInkBlackPixelsOnly) {
  // Host colours black, white, red-ish, black with a fourth byte, near black.
  const uint8_t pixels[20] = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 10, 10, 250, 0, 0, 0, 0, 0x7F, 1, 0, 0, 0};
  image_of(KT_IMAGE_KIND_RGB32, 5, 1, 20, pixels);
  const KT_DCI_Point corner{1, 2, 0};
  for (const auto& [code, ink, paper] : {std::tuple{3, 1, 0}, std::tuple{1, 0, 1}}) {
    Recording_Renderer canvas(2, 10, 8, code);
    KD_Standard_Draw_DCI_Image(&canvas, &rendition, &corner, &image);
    EXPECT_EQ(row(canvas, 2, 1, 5), (std::vector<int64_t>{ink, paper, paper, ink, paper})) << "format code " << code;
  }
}

TEST_F(StandardImageTest, OneBitPixelsDrawTheRenditionsColourWhereTheyAreSet) {
  const uint8_t bits[2] = {0b10110000, 0b01000000};  // 10 pixels: 1 0 1 1 0 0 0 0 0 1
  image_of(KT_IMAGE_KIND_BITS, 10, 1, 2, bits);
  const KT_DCI_Point corner{0, 2, 0};
  struct Case {
    int32_t color_system;
    int32_t bitonal_code;
    int64_t ink;
  } cases[] = {{0, 0, 9}, {1, 0, 0x00000000}, {2, 3, 1}, {2, 1, 0}};
  for (const Case& c : cases) {
    Recording_Renderer canvas(c.color_system, 10, 8, c.bitonal_code);
    KD_Standard_Draw_DCI_Image(&canvas, &rendition, &corner, &image);
    EXPECT_EQ(row(canvas, 2, 0, 10), (std::vector<int64_t>{c.ink, kNone, c.ink, c.ink, kNone, kNone, kNone, kNone,
                                                           kNone, c.ink, kNone}))
        << "colour system " << c.color_system;
    EXPECT_EQ(canvas.calls, 3);
  }
}

TEST_F(StandardImageTest, ImagesWithoutOwnPixelsDrawNothingAndShortRowsFail) {
  Recording_Renderer canvas(1, 10, 8);
  const KT_DCI_Point corner{0, 0, 0};
  image_of(KT_IMAGE_KIND_SOURCE, 3, 2, 16, kRgb32);
  KD_Standard_Draw_DCI_Image(&canvas, &rendition, &corner, &image);
  image_of(KT_IMAGE_KIND_RGB32, 3, 2, 16, nullptr);
  KD_Standard_Draw_DCI_Image(&canvas, &rendition, &corner, &image);
  image_of(KT_IMAGE_KIND_RGB32, 3, 0, 16, kRgb32);
  KD_Standard_Draw_DCI_Image(&canvas, &rendition, &corner, &image);
  EXPECT_EQ(canvas.calls, 0);
  image_of(KT_IMAGE_KIND_RGB32, 3, 2, 11, kRgb32);
  EXPECT_THROW(KD_Standard_Draw_DCI_Image(&canvas, &rendition, &corner, &image), std::invalid_argument);
  EXPECT_THROW(KD_Standard_Draw_DCI_Image(&canvas, &rendition, nullptr, &image), std::invalid_argument);
  EXPECT_THROW(KD_Standard_Draw_DCI_Image(&canvas, &rendition, &corner, nullptr), std::invalid_argument);
}

// Two rows of 10 bits, 2 bytes apart: 1100000001 and 0011111110.
const uint8_t kBitonal[4] = {0b11000000, 0b01000000, 0b00111111, 0b10000000};

TEST_F(StandardImageTest, BitonalRectanglesAreTurnedIntoTheRenderersFormat) {
  const KT_Bitonal_Format white_is_set{1};
  const KT_DCI_Point start{1, 5, 0};
  const KT_DCI_Point end{10, 4, 0};
  struct Case {
    int32_t color_system;
    int32_t bitonal_code;
    const KT_Bitonal_Format* format;
    int64_t set;    // what a set bit becomes
    int64_t clear;  // what a clear bit becomes
  } cases[] = {
      {2, 3, &white_is_set, 0, 1},  // format 1 into 3: every bit turned over
      {1, 0, &white_is_set, 0x00FFFFFF, 0x00000000},
  };
  for (const Case& c : cases) {
    Recording_Renderer canvas(c.color_system, 12, 8, c.bitonal_code);
    KD_Standard_Draw_DCI_Bitonal_Image(&canvas, &rendition, &start, &end, 2, kBitonal, c.format);
    const int64_t s = c.set, o = c.clear;
    EXPECT_EQ(row(canvas, 5, 0, 11), (std::vector<int64_t>{kNone, s, s, o, o, o, o, o, o, o, s, kNone}));
    EXPECT_EQ(row(canvas, 4, 0, 11), (std::vector<int64_t>{kNone, o, o, s, s, s, s, s, s, s, o, kNone}));
    EXPECT_EQ(canvas.wrong_format, 0);
    EXPECT_EQ(canvas.outside_calls, 0);
  }
  // A format 3 rectangle: a set bit is black, the bit of black in format 1 is clear.
  const KT_Bitonal_Format black_is_set{3};
  Recording_Renderer black_background(2, 12, 8, 1);
  KD_Standard_Draw_DCI_Bitonal_Image(&black_background, &rendition, &end, &start, 2, kBitonal, &black_is_set);
  EXPECT_EQ(row(black_background, 5, 0, 3), (std::vector<int64_t>{kNone, 0, 0, 1}));
}

TEST_F(StandardImageTest, BitonalRectanglesAreClippedAndShortRowsFail) {
  const KT_Bitonal_Format format{1};
  Recording_Renderer canvas(2, 6, 4, 3);
  // Starts left of the window and runs past its right edge; the top row is above it.
  const KT_DCI_Point start{-3, 5, 0};
  const KT_DCI_Point end{6, 4, 0};
  KD_Standard_Draw_DCI_Bitonal_Image(&canvas, &rendition, &start, &end, 2, kBitonal, &format);
  // Row 1 of the data (0011111110) lands on y 4, pixel k at column k - 3.
  EXPECT_EQ(row(canvas, 4, 0, 6), (std::vector<int64_t>{0, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(canvas.calls, 1);
  EXPECT_THROW(KD_Standard_Draw_DCI_Bitonal_Image(&canvas, &rendition, &start, &end, 1, kBitonal, &format),
               std::invalid_argument);
  // Wholly outside: nothing is read.
  const KT_DCI_Point away{100, 100, 0};
  KD_Standard_Draw_DCI_Bitonal_Image(&canvas, &rendition, &away, &away, 0, nullptr, &format);
  EXPECT_EQ(canvas.calls, 1);
}

}  // namespace

// The dot hooks and the clear hook, drawn through the renderer's action table onto small pages
// worked out by hand: page positions, the dot's colour in each colour system, clip contours, the
// blocks above 400 dpi, cancellation and the records of an unknown colour system.
#include <gtest/gtest.h>
#include <pixmill_stub/state.h>

#include <vector>

#include "draw_test.h"
#include "driver/current_driver.h"

namespace {

using Pixels = std::vector<Page_Pixel>;

class Dot_Hooks : public Draw_Test {
 protected:
  void dot(int32_t x, int32_t y, const uint32_t* color = nullptr, int32_t z = 0) {
    const KT_DCI_Point point{x, y, z};
    ASSERT_TRUE(kt_render<KT_ACTION_DCI_DOT>(*device, &rendition.rendition, &point, color));
  }
  void dot(int32_t x, int32_t y, uint32_t color) { dot(x, y, &color); }
  void clear() { ASSERT_TRUE(kt_render<KT_ACTION_CLEAR_DRAWING_BUFFER>(*device)); }
};

// A page of 12 x 6 dots at 100 dpi: an image of 13 x 7 pixels.
constexpr float kSmallX = 2.0f;
constexpr float kSmallY = 5.0f;

TEST_F(Dot_Hooks, ADotLandsOnItsPageRowAndColumnOrNowhereOffThePage) {
  struct Position_Case {
    int32_t x;
    int32_t y;
    Pixels expected;
  };
  const uint32_t color = 0x00302010;  // blue 0x10, green 0x20, red 0x30
  const uint32_t page = 0x00102030;   // red lowest
  const Position_Case cases[] = {
      {12, 0, {{12, 6, page}}},  // the last column of the bottom row
      {0, 6, {{0, 0, page}}},    // y = page height: row 0
      {3, 2, {{3, 4, page}}},   {0, 0, {{0, 6, page}}}, {13, 0, {}}, {0, -1, {}}, {-1, 3, {}}, {4, 7, {}},
  };
  dot_page(kSmallX, kSmallY, 1);
  ASSERT_EQ(device->page_width(), 12);
  ASSERT_EQ(device->page_height(), 6);
  for (const Position_Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    start_page();
    dot(c.x, c.y, color);
    EXPECT_EQ(inked(), c.expected);
  }
  EXPECT_EQ(pixmill_stub::state().dropped_pixels, 0) << "nothing handed to the image outside it";
}

TEST_F(Dot_Hooks, AnRgbDotIsStoredInPageForm) {
  struct Colour_Case {
    uint32_t host;
    uint32_t page;
  };
  const Colour_Case cases[] = {
      {0x00000000, 0x00FFFFFF},  // black: 255, 255, 255
      {0x00FFFFFF, 0x00000000},  // white: 0, 0, 0
      {0x80000000, 0x80FFFFFF},  // the fourth byte stays
      {0x00302010, 0x00102030},  // blue 0x10, green 0x20, red 0x30: red in the lowest byte
      {0x000000FF, 0x00FF0000},  // pure blue
  };
  dot_page(kSmallX, kSmallY, 1);
  start_page();
  for (const Colour_Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.host);
    dot(4, 4, 0x00123456u);  // something there first, so that a white dot shows
    dot(4, 4, c.host);
    EXPECT_EQ(pixel(4, 2), c.page);
  }
  rendition.color.color = 0x00302010;
  dot(5, 5);
  EXPECT_EQ(pixel(5, 1), 0x00102030u) << "no colour given: the rendition's";
}

TEST_F(Dot_Hooks, APaletteDotIsTheLowByteOfItsColourOrTheRenditionsIndex) {
  dot_page(kSmallX, kSmallY, 0);
  start_page();
  rendition.color.color_index = 0x9A;
  dot(1, 1, 0x12345678u);
  dot(2, 1);
  EXPECT_EQ(inked(), (Pixels{{1, 5, 0x78}, {2, 5, 0x9A}}));
}

TEST_F(Dot_Hooks, ABitonalDotMarksInkAgainstTheBackground) {
  struct Background_Case {
    uint32_t background;  // as stored: 0x00BBGGRR
    uint32_t first;       // a colour that sets the bit
    uint32_t second;      // a colour that clears it
  };
  const Background_Case cases[] = {
      {0x00FFFFFF, 0x00000000, 0x000000FF},  // white paper: black inks, red does not
      {0x00000000, 0x000000FF, 0x00000000},  // black paper: red inks, black does not
      {0x00808080, 0xFF000000, 0x00FFFFFF},  // grey paper: black (any fourth byte) inks, white does not
  };
  for (const Background_Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.background);
    store(Custom_Data_Key::RASTER_RGB_Back_Color, static_cast<int32_t>(c.background));
    dot_page(kSmallX, kSmallY, 2);
    start_page();
    dot(6, 3, c.first);
    EXPECT_EQ(inked(), (Pixels{{6, 3, 1}}));
    dot(6, 3, c.second);
    EXPECT_EQ(inked(), Pixels{});
    rendition.color.color = c.first;
    dot(7, 3);
    EXPECT_EQ(inked(), (Pixels{{7, 3, 1}})) << "the rendition's colour";
  }
}

TEST_F(Dot_Hooks, ADotOutsideTheContoursIsNotDrawn) {
  dot_page(kSmallX, kSmallY, 1);
  start_page();
  clip_to(1.0f, 4.0f, 1.0f, 3.0f);
  const LONG references = contours->reference_count();
  dot(2, 2, 0x00000001u);
  dot(4, 3, 0x00000001u);  // on the contour's corner: inside
  dot(8, 2, 0x00000001u);  // on the page, outside the contours
  dot(2, 4, 0x00000001u);
  EXPECT_EQ(inked(), (Pixels{{4, 3, 0x00010000}, {2, 4, 0x00010000}}));
  EXPECT_EQ(contours->reference_count(), references) << "the hook's reference is dropped";
}

TEST_F(Dot_Hooks, AnyHookMakesItsDeviceTheCurrentDriver) {
  dot_page(kSmallX, kSmallY, 1);
  start_page();
  ASSERT_EQ(current_driver, nullptr);
  dot(-5, -5, 0u);  // off the page: nothing drawn, the driver named all the same
  EXPECT_EQ(current_driver, device);
  current_driver = nullptr;
  clear();
  EXPECT_EQ(current_driver, device);
}

TEST_F(Dot_Hooks, ACancelledPlotReleasesThePageAtTheNextDotAndDrawsNoMore) {
  dot_page(kSmallX, kSmallY, 1);
  start_page();
  dot(1, 1, 0u);
  ASSERT_EQ(images_held(), 1);
  monitor().set_cancelled(true);
  dot(2, 2, 0u);
  EXPECT_EQ(device->page_image().image(), nullptr);
  EXPECT_EQ(device->page_image().context(), nullptr);
  EXPECT_EQ(images_held(), 0);
  dot(3, 3, 0u);
  clear();
  EXPECT_EQ(device->page_image().image(), nullptr);
  EXPECT_EQ(current_driver, device);
}

TEST_F(Dot_Hooks, AnUnknownColourSystemFailsOnlyForADotThatWouldBeDrawn) {
  dot_page(kSmallX, kSmallY, 1);
  start_page();
  unknown_colour_system();
  const KT_DCI_Point off_page{-1, 0, 0};
  EXPECT_FALSE(record_of([&] { kt_render<KT_ACTION_DCI_DOT>(*device, &rendition.rendition, &off_page, nullptr); }));
  clip_to(5.0f, 6.0f, 5.0f, 6.0f);
  const KT_DCI_Point outside{1, 1, 0};
  EXPECT_FALSE(record_of([&] { kt_render<KT_ACTION_DCI_DOT>(*device, &rendition.rendition, &outside, nullptr); }));
  const KT_DCI_Point inside{5, 5, 0};
  expect_colour_system_record(
      record_of([&] { kt_render<KT_ACTION_DCI_DOT>(*device, &rendition.rendition, &inside, nullptr); }),
      L"raster_plotter_draw_dci_dot");
  expect_colour_system_record(record_of([&] { kt_render<KT_ACTION_CLEAR_DRAWING_BUFFER>(*device); }),
                              L"raster_plotter_clear_drawing_buffer");
  EXPECT_EQ(inked(), Pixels{});
}

TEST_F(Dot_Hooks, ClearingWhitensThePageAndKeepsItsImage) {
  dot_page(kSmallX, kSmallY, 0);
  start_page();
  dot(1, 1, 7u);
  dot(12, 6, 9u);
  ASSERT_EQ(inked().size(), 2u);
  const Pxm::Image* image = device->page_image().image();
  clear();
  EXPECT_EQ(inked(), Pixels{});
  EXPECT_EQ(device->page_image().image(), image);
  EXPECT_EQ(pixmill_stub::block_count(*image), 0);
  dot(2, 2, 5u);
  EXPECT_EQ(inked(), (Pixels{{2, 4, 5}})) << "the page takes dots again";
}

TEST_F(Dot_Hooks, ClearingWithoutAPageImageDoesNothing) {
  dot_page(kSmallX, kSmallY, 1);
  clear();  // before any picture
  EXPECT_EQ(device->page_image().image(), nullptr);
  EXPECT_EQ(current_driver, device);
}

// A page of 1 x 0.5 mm at 720 dpi: 28 - 1 + 10 = 37 dots across and 14 - 1 + 1 = 14 down.
TEST_F(Dot_Hooks, Above600DpiADotIsABlockOf4By4KeptOnThePage) {
  struct Block_Case {
    int32_t x;
    int32_t y;
    int32_t first_column;
    int32_t first_row;
    int32_t rows;  // rows of the block inside the image
  };
  const Block_Case cases[] = {
      {10, 5, 9, 7, 4},                         // x - 1; 14 - 5 - 2
      {0, 0, 0, 11, 4},                         // x = 0 stays; rows 11 to 14, the bottom
      {37, 0, 34, 11, 4},                       // x = page width: columns 34 to 37
      {1000, 5, 34, 7, 4},                      // right of the page: held at its right edge
      {36, 14, 34, 0, 4},                       // the top: 14 - 14 - 2 raised to 0
      {3, 99, 2, 0, 4},    {3, -50, 2, 11, 4},  // below the page: held at the bottom
  };
  millimetre_page(1.0f, 0.5f, 1, 720.0f);
  ASSERT_EQ(device->page_width(), 37);
  ASSERT_EQ(device->page_height(), 14);
  for (const Block_Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    start_page();
    dot(c.x, c.y, 0u);
    Pixels expected;
    for (int32_t row = c.first_row; row < c.first_row + c.rows; ++row) {
      for (int32_t column = c.first_column; column < c.first_column + 4; ++column) {
        expected.push_back({column, row, 0x00FFFFFF});
      }
    }
    EXPECT_EQ(inked(), expected);
  }
  start_page();
  dot(-10, 5, 0u);  // left of the page: the block starts at x and lies outside
  EXPECT_EQ(inked(), Pixels{});
  EXPECT_EQ(pixmill_stub::state().dropped_pixels, 0);
}

// A page of 1 x 0.5 mm at 480 dpi: 19 - 1 + 10 = 28 dots across and 9 - 1 + 1 = 9 down.
TEST_F(Dot_Hooks, From401To600DpiADotIsABlockOf2By2) {
  struct Block_Case {
    int32_t x;
    int32_t y;
    Pixels expected;
  };
  const uint32_t ink = 0x00FFFFFF;
  const Block_Case cases[] = {
      {5, 3, {{5, 5, ink}, {6, 5, ink}, {5, 6, ink}, {6, 6, ink}}},        // renderer rows 4 and 3
      {28, 9, {{27, 0, ink}, {28, 0, ink}, {27, 1, ink}, {28, 1, ink}}},   // the top right corner
      {40, 20, {{27, 0, ink}, {28, 0, ink}, {27, 1, ink}, {28, 1, ink}}},  // beyond it: held there
      {5, -1, {{5, 9, ink}, {6, 9, ink}}},                                 // the lower row is off the image
      {-1, 4, {{0, 4, ink}, {0, 5, ink}}},                                 // the left column is
  };
  millimetre_page(1.0f, 0.5f, 1, 480.0f);
  ASSERT_EQ(device->page_width(), 28);
  ASSERT_EQ(device->page_height(), 9);
  for (const Block_Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    start_page();
    dot(c.x, c.y, 0u);
    EXPECT_EQ(inked(), c.expected);
  }
  EXPECT_EQ(pixmill_stub::state().dropped_pixels, 0);
}

TEST_F(Dot_Hooks, ABlockIsClippedPixelByPixel) {
  millimetre_page(1.0f, 0.5f, 0, 720.0f);
  start_page();
  // The block of (10, 5) covers columns 9 to 12 and renderer rows 7 down to 4.
  clip_to(0.0f, 10.5f, 5.0f, 100.0f);
  dot(10, 5, 3u);
  EXPECT_EQ(inked(), (Pixels{{9, 7, 3}, {10, 7, 3}, {9, 8, 3}, {10, 8, 3}, {9, 9, 3}, {10, 9, 3}}));
}

TEST_F(Dot_Hooks, ABlockDotFailsForAnUnknownColourSystemBeforeItWrites) {
  millimetre_page(1.0f, 0.5f, 1, 720.0f);
  start_page();
  unknown_colour_system();
  const KT_DCI_Point far_off{-1000, -1000, 0};  // no on-page test for blocks
  expect_colour_system_record(
      record_of([&] { kt_render<KT_ACTION_DCI_DOT>(*device, &rendition.rendition, &far_off, nullptr); }),
      L"raster_plotter_draw_over400dpi_dci_dot");
  EXPECT_EQ(inked(), Pixels{});
}

}  // namespace

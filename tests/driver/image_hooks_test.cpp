// The image hooks, drawn through the renderer's action table onto small pages worked out by hand:
// rectangles of 8-bit indices, 32-bit colours and bits, their placement and clipping, the colour
// substitution, the row-buffer records, and the entry hooks of shared images.
#include <gtest/gtest.h>
#include <morva/kt_memory_image_source.h>
#include <morva/kt_shared_image.h>
#include <pixmill_stub/state.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "draw_test.h"
#include "driver/current_driver.h"
#include "host/test_support/array_new_probe.h"

namespace {

using Pixels = std::vector<Page_Pixel>;
using Bytes = std::vector<uint8_t>;

// Stored custom-data colours (0x00BBGGRR; white is stored as 0).
constexpr int32_t kStoredWhite = 0x000000;
constexpr int32_t kStoredRed = 0x0000FF;
constexpr int32_t kStoredBlue = 0xFF0000;
// Palette indices of the device's colour cube (entry 1 + 36 red + 6 green + blue level).
constexpr uint8_t kCubeBlack = 1;
constexpr uint8_t kCubeBlue = 6;
constexpr uint8_t kCubeRed = 181;

class Image_Hooks : public Draw_Test {
 protected:
  // A page of 12 x 6 dots: an image of 13 x 7 pixels.
  void small_page(int32_t color_system) {
    dot_page(2.0f, 5.0f, color_system);
    ASSERT_EQ(device->page_width(), 12);
    ASSERT_EQ(device->page_height(), 6);
    start_page();
  }

  void index8(KT_DCI_Point start, KT_DCI_Point end, int32_t row_bytes, const void* rows) {
    ASSERT_TRUE(kt_render<KT_ACTION_INDEX8_IMAGE>(*device, &rendition.rendition, &start, &end, row_bytes, rows));
  }
  void rgb32(KT_DCI_Point start, KT_DCI_Point end, int32_t row_bytes, const void* rows) {
    ASSERT_TRUE(kt_render<KT_ACTION_RGB32_IMAGE>(*device, &rendition.rendition, &start, &end, row_bytes, rows));
  }
  void bitonal(KT_DCI_Point start, KT_DCI_Point end, int32_t row_bytes, const void* rows, int32_t code) {
    const KT_Bitonal_Format format{code};
    ASSERT_TRUE(
        kt_render<KT_ACTION_BITONAL_IMAGE>(*device, &rendition.rendition, &start, &end, row_bytes, rows, &format));
  }
  void convert(int32_t compare, int32_t swap) {
    store(Custom_Data_Key::RASTER_ChangeColor, 1);
    store(Custom_Data_Key::RASTER_ConvertColor1, 1);
    store(Custom_Data_Key::RASTER_RGB_Compare1_IndexColor, compare);
    store(Custom_Data_Key::RASTER_RGB_Swap1_IndexColor, swap);
  }
  void draw_to_black() {
    store(Custom_Data_Key::RASTER_ChangeColor, 1);
    store(Custom_Data_Key::RASTER_Draw2Black, 1);
  }

  // `row` twice: the rows of a two-row image.
  template <class Pixel>
  static std::vector<Pixel> twice(const std::vector<Pixel>& row) {
    std::vector<Pixel> rows = row;
    rows.insert(rows.end(), row.begin(), row.end());
    return rows;
  }
  // Page rows 0 and 1 each hold `expected` from column 0 on.
  template <class Pixel>
  void expect_top_rows(const std::vector<Pixel>& expected) const {
    for (int32_t row = 0; row < 2; ++row) {
      for (size_t column = 0; column < expected.size(); ++column) {
        EXPECT_EQ(pixel(static_cast<int32_t>(column), row), expected[column]) << column << ", " << row;
      }
    }
  }

  static void expect_memory_record(const std::optional<Record>& record, const wchar_t* origin) {
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->severity, 4);
    EXPECT_EQ(record->message, 102);
    EXPECT_EQ(record->origin, origin);
    EXPECT_EQ(record->item, L"INTERNAL ERROR - Memory allocation");
    EXPECT_EQ(record->revision, kRasterdrawRevision);
  }
};

TEST_F(Image_Hooks, AnIndexRectangleGoesRowByRowFromItsTopPageRow) {
  struct Corner_Case {
    KT_DCI_Point start;
    KT_DCI_Point end;
  };
  // Columns 3 to 5, renderer rows 4 down to 2: page rows 2 to 4, whichever corner comes first.
  const Corner_Case cases[] = {{{3, 4, 0}, {5, 2, 0}}, {{3, 2, 0}, {5, 4, 0}}, {{5, 2, 0}, {3, 4, 0}}};
  const Bytes rows = {1, 2, 3, 0xEE, 4, 5, 6, 0xEE, 7, 8, 9, 0xEE};  // 4 bytes a row
  small_page(0);
  for (const Corner_Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start.x << ", " << c.start.y);
    start_page();
    index8(c.start, c.end, 4, rows.data());
    EXPECT_EQ(
        inked(),
        (Pixels{{3, 2, 1}, {4, 2, 2}, {5, 2, 3}, {3, 3, 4}, {4, 3, 5}, {5, 3, 6}, {3, 4, 7}, {4, 4, 8}, {5, 4, 9}}));
  }
}

TEST_F(Image_Hooks, OnlyTheStartCornerIsTestedAndOnlyPixelsInsideThePageAreWritten) {
  small_page(0);
  // Start at (page width, 0), end at (page width + 5, 3): one column of four rows lands.
  Bytes rows(6 * 4);
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<uint8_t>(i + 1);
  index8({12, 0, 0}, {17, 3, 0}, 6, rows.data());
  EXPECT_EQ(inked(), (Pixels{{12, 3, 1}, {12, 4, 7}, {12, 5, 13}, {12, 6, 19}}));

  start_page();
  index8({13, 0, 0}, {0, 0, 0}, 14, rows.data());  // start off the page
  index8({0, 7, 0}, {0, 0, 0}, 14, rows.data());
  index8({-1, 3, 0}, {4, 3, 0}, 6, rows.data());
  EXPECT_EQ(inked(), Pixels{});
  EXPECT_EQ(pixmill_stub::state().dropped_pixels, 0);
}

TEST_F(Image_Hooks, AWildEndCornerCostsNothingAndWritesOnlyThePage) {
  small_page(0);
  // From (1, 1) to the far corner: page rows 5 and 6 of the data's rows 0 and 1, columns 1 to 12.
  Bytes rows(2 * 12);
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<uint8_t>(i + 1);
  index8({1, 1, 0}, {INT32_MAX, INT32_MIN, 0}, 12, rows.data());
  Pixels expected;
  for (int32_t row = 5; row <= 6; ++row) {
    for (int32_t column = 1; column <= 12; ++column) {
      expected.push_back({column, row, static_cast<uint32_t>((row - 5) * 12 + column)});
    }
  }
  EXPECT_EQ(inked(), expected);
  EXPECT_EQ(pixmill_stub::state().dropped_pixels, 0);
}

TEST_F(Image_Hooks, IndexPixelsFollowTheIndexRule) {
  struct Rule_Case {
    const char* what;
    bool black;  // draw-to-black on
    int32_t background;
    Bytes expected;
  };
  const Bytes drawn = {0, 5, 200, kCubeRed, kCubeBlue};
  const Rule_Case cases[] = {
      {"no substitution", false, 0, {0, 5, 200, kCubeRed, kCubeBlue}},
      {"draw-to-black on white paper", true, 0xFFFFFF, {0, kCubeBlack, kCubeBlack, kCubeBlack, kCubeBlack}},
      {"draw-to-black on black paper", true, 0, {0, 0, 0, 0, 0}},
  };
  for (const Rule_Case& c : cases) {
    SCOPED_TRACE(c.what);
    forget_custom_items();
    store(Custom_Data_Key::RASTER_RGB_Back_Color, c.background);
    if (c.black) draw_to_black();
    small_page(0);
    index8({0, 6, 0}, {4, 6, 0}, 5, drawn.data());
    for (int32_t column = 0; column < 5; ++column) {
      EXPECT_EQ(pixel(column, 0), c.expected[column]) << "column " << column;
    }
  }
  // Red is converted to blue: red's index takes blue's.
  forget_custom_items();
  convert(kStoredRed, kStoredBlue);
  small_page(0);
  index8({0, 6, 0}, {4, 6, 0}, 5, drawn.data());
  const Bytes converted = {0, 5, 200, kCubeBlue, kCubeBlue};
  for (int32_t column = 0; column < 5; ++column) EXPECT_EQ(pixel(column, 0), converted[column]) << column;
}

// A fill hands rows of one index; the index rule applies to all of a row, and a row unlike at
// either end keeps each pixel's own.
TEST_F(Image_Hooks, IndexRowsOfOneIndexFollowTheIndexRule) {
  struct Row_Case {
    const char* what;
    bool black;  // draw-to-black, else red converted to blue
    Bytes drawn;
    Bytes expected;
  };
  const Row_Case cases[] = {
      {"draw-to-black: a fill", true, Bytes(13, 5), Bytes(13, kCubeBlack)},
      {"draw-to-black: a fill of the background", true, Bytes(13, 0), Bytes(13, 0)},
      {"draw-to-black: one pixel", true, Bytes{200}, Bytes{kCubeBlack}},
      {"a fill of the converted index", false, Bytes(13, kCubeRed), Bytes(13, kCubeBlue)},
      {"the last pixel unlike", false, Bytes{kCubeRed, kCubeRed, kCubeRed, 5},
       Bytes{kCubeBlue, kCubeBlue, kCubeBlue, 5}},
      {"the first pixel unlike", false, Bytes{5, kCubeRed, kCubeRed, kCubeRed},
       Bytes{5, kCubeBlue, kCubeBlue, kCubeBlue}},
  };
  for (const Row_Case& c : cases) {
    SCOPED_TRACE(c.what);
    forget_custom_items();
    store(Custom_Data_Key::RASTER_RGB_Back_Color, 0xFFFFFF);
    if (c.black) {
      draw_to_black();
    } else {
      convert(kStoredRed, kStoredBlue);
    }
    small_page(0);
    const auto width = static_cast<int32_t>(c.drawn.size());
    index8({0, 6, 0}, {width - 1, 5, 0}, width, twice(c.drawn).data());
    expect_top_rows(c.expected);
  }
}

// A fill hands rows of one colour; page form and the RGB rule apply to all of a row, and a row
// unlike at either end keeps each pixel's own.
TEST_F(Image_Hooks, RgbRowsOfOneColourArePutIntoPageFormAndFollowTheRgbRule) {
  enum class Rule { none, black, white_to_red };
  struct Row_Case {
    const char* what;
    Rule rule;
    std::vector<uint32_t> host;
    std::vector<uint32_t> expected;
  };
  const uint32_t kHostWhite = 0x00FFFFFF;
  const uint32_t kHostColour = 0x00302010;  // stored with red 0x30 lowest
  const Row_Case cases[] = {
      {"a fill of black with a fourth byte", Rule::none, std::vector<uint32_t>(13, 0x80000000),
       std::vector<uint32_t>(13, 0x80FFFFFF)},
      {"a fill of a colour", Rule::none, std::vector<uint32_t>(13, kHostColour), std::vector<uint32_t>(13, 0x00102030)},
      {"one pixel", Rule::none, {kHostColour}, {0x00102030}},
      {"the last pixel unlike", Rule::none, {kHostWhite, kHostWhite, kHostColour}, {0, 0, 0x00102030}},
      {"the first pixel unlike", Rule::none, {kHostColour, 0x80000000, 0x80000000},
       {0x00102030, 0x80FFFFFF, 0x80FFFFFF}},
      {"draw-to-black: a fill of white", Rule::black, std::vector<uint32_t>(13, kHostWhite),
       std::vector<uint32_t>(13, 0x00FFFFFF)},
      {"white to red: a fill of white", Rule::white_to_red, std::vector<uint32_t>(13, kHostWhite),
       std::vector<uint32_t>(13, 0x000000FF)},
      {"white to red: the last pixel unlike", Rule::white_to_red, {kHostWhite, kHostWhite, kHostColour},
       {0x000000FF, 0x000000FF, 0x00102030}},
  };
  for (const Row_Case& c : cases) {
    SCOPED_TRACE(c.what);
    forget_custom_items();
    if (c.rule == Rule::black) draw_to_black();
    if (c.rule == Rule::white_to_red) convert(kStoredWhite, kStoredRed);
    small_page(1);
    const auto width = static_cast<int32_t>(c.host.size());
    rgb32({0, 6, 0}, {width - 1, 5, 0}, width * 4, twice(c.host).data());
    expect_top_rows(c.expected);
  }
}

TEST_F(Image_Hooks, AnIndexRowBufferThatCannotBeMadeIsARecord) {
  draw_to_black();
  small_page(0);
  const Bytes drawn = {1, 2, 3, 4, 5, 6, 7};
  array_new_probe::Failure failure(7);
  expect_memory_record(record_of([&] {
                         index8({2, 3, 0}, {8, 3, 0}, 7, drawn.data());
                       }),
                       L"raster_plotter_draw_index8_image");
  EXPECT_TRUE(failure.happened());
  EXPECT_EQ(inked(), Pixels{});
}

TEST_F(Image_Hooks, AnRgbRowHoldsAsManyPixelsAsItsLengthSays) {
  small_page(1);
  std::vector<uint32_t> host(24);
  for (size_t i = 0; i < host.size(); ++i) host[i] = 0x00010000u * static_cast<uint32_t>(i + 1);  // red i + 1
  // Ten columns, row length 48: twelve pixels a row.
  rgb32({0, 6, 0}, {9, 5, 0}, 48, host.data());
  Pixels expected;
  for (int32_t row = 0; row < 2; ++row) {
    for (int32_t column = 0; column < 12; ++column) {
      expected.push_back({column, row, static_cast<uint32_t>(row * 12 + column + 1)});
    }
  }
  EXPECT_EQ(inked(), expected);

  // Row length 0 (or less): ten pixels a row, rows 40 bytes apart.
  for (int32_t row_bytes : {0, -4}) {
    SCOPED_TRACE(row_bytes);
    start_page();
    rgb32({0, 6, 0}, {9, 5, 0}, row_bytes, host.data());
    expected.clear();
    for (int32_t row = 0; row < 2; ++row) {
      for (int32_t column = 0; column < 10; ++column) {
        expected.push_back({column, row, static_cast<uint32_t>(row * 10 + column + 1)});
      }
    }
    EXPECT_EQ(inked(), expected);
  }
  EXPECT_EQ(pixmill_stub::state().dropped_pixels, 0);
}

TEST_F(Image_Hooks, RgbPixelsArePutIntoPageFormAndFollowTheRgbRule) {
  struct Rule_Case {
    const char* what;
    bool black;  // draw-to-black on
    std::vector<uint32_t> expected;
  };
  // Host colours: black with fourth byte 0x80, white, blue 0x10 green 0x20 red 0x30, pure red.
  const std::vector<uint32_t> host = {0x80000000, 0x00FFFFFF, 0x00302010, 0x00FF0000};
  const Rule_Case cases[] = {
      {"page form", false, {0x80FFFFFF, 0x00000000, 0x00102030, 0x000000FF}},
      {"draw-to-black", true, {0x80FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF}},
  };
  for (const Rule_Case& c : cases) {
    SCOPED_TRACE(c.what);
    forget_custom_items();
    if (c.black) draw_to_black();
    small_page(1);
    rgb32({0, 6, 0}, {3, 6, 0}, 16, host.data());
    for (int32_t column = 0; column < 4; ++column) EXPECT_EQ(pixel(column, 0), c.expected[column]) << column;
  }
  // White compared and swapped to red: a white pixel prints red.
  forget_custom_items();
  convert(kStoredWhite, kStoredRed);
  small_page(1);
  rgb32({0, 6, 0}, {3, 6, 0}, 16, host.data());
  const std::vector<uint32_t> converted = {0x80FFFFFF, 0x000000FF, 0x00102030, 0x000000FF};
  for (int32_t column = 0; column < 4; ++column) EXPECT_EQ(pixel(column, 0), converted[column]) << column;
}

TEST_F(Image_Hooks, AnRgbRowBufferThatCannotBeMadeIsARecord) {
  small_page(1);
  const std::vector<uint32_t> host(10, 0x00123456);
  {
    array_new_probe::Failure failure(40);
    expect_memory_record(record_of([&] {
                           rgb32({0, 6, 0}, {9, 6, 0}, 0, host.data());
                         }),
                         L"raster_plotter_draw_rgb32_image");
    EXPECT_TRUE(failure.happened());
  }
  // A row of 2^31 pixels needs more bytes than 32 bits count.
  expect_memory_record(record_of([&] {
                         rgb32({0, 6, 0}, {INT32_MAX, 6, 0}, 0, host.data());
                       }),
                       L"raster_plotter_draw_rgb32_image");
  EXPECT_EQ(inked(), Pixels{});
}

// Device format 3 on white paper (a set bit is black ink), 1 on black paper.
TEST_F(Image_Hooks, BitsOfTheDevicesFormatAreWrittenWholeRows) {
  store(Custom_Data_Key::RASTER_RGB_Back_Color, 0xFFFFFF);
  small_page(2);
  // Columns 0 to 9 of page rows 1 and 2: bits 0, 2 and 9, then 1 and 8.
  const Bytes rows = {0b10100000, 0b01000000, 0b01000000, 0b10000000};
  bitonal({0, 5, 0}, {9, 4, 0}, 2, rows.data(), 3);
  EXPECT_EQ(inked(), (Pixels{{0, 1, 1}, {2, 1, 1}, {9, 1, 1}, {1, 2, 1}, {8, 2, 1}}));

  // A rectangle from column -5 to 3: bits 5 to 8 land in columns 0 to 3.
  start_page();
  const Bytes left = {0b00000101, 0b10000000};
  bitonal({3, 5, 0}, {-5, 5, 0}, 2, left.data(), 3);
  EXPECT_EQ(inked(), (Pixels{{0, 1, 1}, {2, 1, 1}, {3, 1, 1}}));
  EXPECT_EQ(pixmill_stub::state().dropped_pixels, 0);
}

TEST_F(Image_Hooks, BitsOfAnotherFormatGoToTheHostsRoutineEvenOffThePage) {
  store(Custom_Data_Key::RASTER_RGB_Back_Color, 0xFFFFFF);
  small_page(2);
  // Format 1 marks colours that are not black: on white paper those bits are cleared, the others set.
  // The start corner lies off the page; the host's routine clips to the page's window.
  const Bytes rows = {0b10100000};
  bitonal({-2, 5, 0}, {3, 5, 0}, 1, rows.data(), 1);
  // Bits 2 to 5 are in columns 0 to 3: 1, 0, 0, 0 become 0, 1, 1, 1.
  EXPECT_EQ(inked(), (Pixels{{1, 1, 1}, {2, 1, 1}, {3, 1, 1}}));
}

TEST_F(Image_Hooks, ACancelledPlotReleasesThePageAtTheNextRectangle) {
  const Bytes rows = {1, 2, 3, 4, 5, 6, 7, 8};
  for (int32_t color_system : {0, 1, 2}) {
    SCOPED_TRACE(color_system);
    monitor().set_cancelled(false);
    small_page(color_system);
    monitor().set_cancelled(true);
    current_driver = nullptr;
    switch (color_system) {
      case 0:
        index8({0, 6, 0}, {1, 6, 0}, 2, rows.data());
        break;
      case 1:
        rgb32({0, 6, 0}, {1, 6, 0}, 8, rows.data());
        break;
      default:
        bitonal({0, 6, 0}, {1, 6, 0}, 1, rows.data(), 1);
        break;
    }
    EXPECT_EQ(device->page_image().image(), nullptr);
    EXPECT_EQ(images_held(), 0);
    EXPECT_EQ(current_driver, device);
  }
}

TEST_F(Image_Hooks, OutsideAPictureTheHooksDrawNothing) {
  dot_page(2.0f, 5.0f, 0);  // configured, no picture begun: no page image
  const Bytes rows = {1, 2};
  index8({0, 6, 0}, {1, 6, 0}, 2, rows.data());
  const KT_DCI_Point dot{1, 1, 0};
  ASSERT_TRUE(kt_render<KT_ACTION_DCI_DOT>(*device, &rendition.rendition, &dot, nullptr));
  const std::vector<KT_DCI_Point> triangle = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}};
  ASSERT_TRUE(kt_render<KT_ACTION_DCI_POLYTRIANGLE>(*device, &rendition.rendition, 3, triangle.data()));
  KT_Memory_Image_Source source(1, 1, {0xFF0000FF});
  const KT_DCI_Point corner{0, 6, 0};
  ASSERT_TRUE(kt_render<KT_ACTION_DCI_IMAGE>(*device, &rendition.rendition, &corner, &source.shared_image()));
  EXPECT_EQ(source.fetches(), 0);
  EXPECT_EQ(device->page_image().image(), nullptr);
  EXPECT_EQ(images_held(), 0);
  EXPECT_EQ(current_driver, device);
}

// A shared image of one RGB pixel per row, blue 0x10 green 0x20 red (row + 1): page form 0x00102000 + row + 1.
struct Rgb_Column {
  explicit Rgb_Column(int32_t rows) : pixels(static_cast<size_t>(rows)) {
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0x00002010u | static_cast<uint32_t>(i + 1) << 16;
    data.kind = KT_IMAGE_KIND_RGB32;
    data.rows = rows;
    data.width = 1;
    data.row_bytes = 4;
    data.pixels = pixels.data();
    image.data = &data;
  }
  std::vector<uint32_t> pixels;
  KT_Shared_Image_Data data;
  KT_Shared_Image image;
};

TEST_F(Image_Hooks, AFloatCornerIsTruncatedTowardsZero) {
  struct Corner_Case {
    KT_Point corner;
    Pixels expected;
  };
  const Corner_Case cases[] = {
      {{10.9f, 3.7f, 0.5f}, {{10, 3, 0x00102001}}},  // (10, 3)
      {{-0.5f, 2.9f, 0.0f}, {{0, 4, 0x00102001}}},   // (0, 2), not (-1, 2)
      {{3.0f, -0.9f, 0.0f}, {{3, 6, 0x00102001}}},   // (3, 0)
      {{5.0f, 3.0e10f, 0.0f}, {}},                   // far above the page
  };
  small_page(1);
  const Rgb_Column column(1);
  for (const Corner_Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.corner.x << ", " << c.corner.y);
    start_page();
    current_driver = nullptr;
    ASSERT_TRUE(kt_render<KT_ACTION_IMAGE>(*device, &rendition.rendition, &c.corner, &column.image));
    EXPECT_EQ(inked(), c.expected);
    EXPECT_EQ(current_driver, device);
  }
}

TEST_F(Image_Hooks, ASharedImageWithPixelsGoesToTheHostsRoutineAtItsCorner) {
  small_page(1);
  const Rgb_Column column(3);
  const KT_DCI_Point corner{7, 5, 0};  // its top pixel; the rows go down from there
  ASSERT_TRUE(kt_render<KT_ACTION_DCI_IMAGE>(*device, &rendition.rendition, &corner, &column.image));
  EXPECT_EQ(inked(), (Pixels{{7, 1, 0x00102001}, {7, 2, 0x00102002}, {7, 3, 0x00102003}}));
}

TEST_F(Image_Hooks, ASourceImageIsDrawnFromItsBottomRowUp) {
  small_page(1);
  // Three rows of one pixel, red row + 1 (red lowest, opaque), drawn with its top at y = 5.
  KT_Memory_Image_Source source(1, 3, {0xFF000001, 0xFF000002, 0xFF000003});
  KT_Shared_Image_Data data;
  data.kind = KT_IMAGE_KIND_SOURCE;
  data.rows = 3;
  data.image_source = &source.source();
  const KT_Shared_Image image{&data};
  const KT_DCI_Point corner{7, 5, 0};
  current_driver = nullptr;
  ASSERT_TRUE(kt_render<KT_ACTION_DCI_IMAGE>(*device, &rendition.rendition, &corner, &image));
  EXPECT_EQ(inked(), (Pixels{{7, 1, 0xFF000001}, {7, 2, 0xFF000002}, {7, 3, 0xFF000003}}));
  EXPECT_EQ(current_driver, device);
  EXPECT_EQ(source.fetches(), 1);
  EXPECT_EQ(source.releases(), 1);
}

}  // namespace

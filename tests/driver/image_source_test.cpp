// Image-source drawing through the shared-image hook: the request format of each colour system,
// transparent pixels, strips from the top down with their fetch and release pairing, failed
// strips, cancellation between strips, the serial, the request as the source received it, and the
// records; on small pages worked out by hand from the host's in-memory source.
#include <gtest/gtest.h>
#include <morva/kt_memory_image_source.h>
#include <morva/kt_shared_image.h>
#include <morva_stub/state.h>
#include <pixmill_stub/state.h>
#include <test_state/test_state.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <vector>

#include "draw_test.h"
#include "driver/current_driver.h"
#include "host/test_support/array_new_probe.h"

namespace {

using Pixels = std::vector<Page_Pixel>;

// Source pixels: red lowest, then green, blue and alpha (0: transparent).
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kRed = 0xFF0000FF;
constexpr uint32_t kBlue = 0xFFFF0000;
constexpr uint32_t kClear = 0x00123456;
constexpr uint32_t kKeyColour = 0xFF574E2A;  // red 42, green 78, blue 87, opaque

// Strip rectangles as x0, y0, x1, y1.
using Strip_Rows = std::array<int32_t, 4>;
std::vector<Strip_Rows> strips_of(const KT_Memory_Image_Source& source) {
  std::vector<Strip_Rows> strips;
  for (const KT_Image_Rows& rows : source.strips_asked()) strips.push_back({rows.x0, rows.y0, rows.x1, rows.y1});
  return strips;
}

class Image_Source : public Draw_Test {
 protected:
  // A page of 12 x 6 dots: an image of 13 x 7 pixels.
  void small_page(int32_t color_system) {
    dot_page(2.0f, 5.0f, color_system);
    start_page();
  }
  // Draws the source's image as a kind-8 shared image whose top left pixel is at (x, top).
  void draw(KT_Memory_Image_Source& source, int32_t x, int32_t top) {
    KT_Shared_Image_Data data;
    data.kind = KT_IMAGE_KIND_SOURCE;
    data.rows = source.source().y1 - source.source().y0 + 1;
    data.image_source = &source.source();
    const KT_Shared_Image image{&data};
    const KT_DCI_Point corner{x, top, 0};
    ASSERT_TRUE(kt_render<KT_ACTION_DCI_IMAGE>(*device, &rendition.rendition, &corner, &image));
  }
  std::optional<Record> draw_record(KT_Memory_Image_Source& source) {
    return record_of([&] { draw(source, 0, 6); });
  }
  static void expect_strips_returned(const KT_Memory_Image_Source& source, long fetches) {
    EXPECT_EQ(source.fetches(), fetches);
    EXPECT_EQ(source.releases(), fetches);
    EXPECT_EQ(source.strips_out(), 0);
    EXPECT_TRUE(source.busy_flag_kept());
  }
};

// Three by two pixels drawn with their top left at (2, 4): page rows 2 and 3, columns 2 to 4.
const std::vector<uint32_t> kRgbPixels = {kBlack, kWhite, kClear, kKeyColour, 0xFF030201, kBlack};

TEST_F(Image_Source, AnRgbImageIsWrittenInPageFormEveryPixelWhenOpaque) {
  small_page(1);
  KT_Memory_Image_Source source(3, 2, kRgbPixels);
  current_driver = nullptr;
  draw(source, 2, 4);
  // The source keys its transparent pixel as 42, 78, 87 with fourth byte 0.
  EXPECT_EQ(inked(), (Pixels{{2, 2, 0xFFFFFFFF},
                             {3, 2, 0xFF000000},
                             {4, 2, 0x00574E2A},
                             {2, 3, 0xFF574E2A},
                             {3, 3, 0xFF030201},
                             {4, 3, 0xFFFFFFFF}}));
  EXPECT_EQ(current_driver, device);
  expect_strips_returned(source, 1);
}

TEST_F(Image_Source, ATransparentRgbImageSkipsKeyedPixels) {
  const Pixels expected = {{2, 2, 0xFFFFFFFF}, {3, 2, 0xFF000000}, {3, 3, 0xFF030201}, {4, 3, 0xFFFFFFFF}};
  small_page(1);
  KT_Memory_Image_Source source(3, 2, kRgbPixels);
  source.source().transparent = 1;
  draw(source, 2, 4);
  EXPECT_EQ(inked(), expected);

  // A clipped rendition draws transparently too, and hands the source its contours: the source
  // places its pixels at their own positions, so a clip from x = 0.5 keys its first column.
  start_page();
  KT_Memory_Image_Source clipped(3, 2, kRgbPixels);
  clip_to(0.5f, 100.0f, -100.0f, 100.0f);
  draw(clipped, 2, 4);
  EXPECT_EQ(inked(), (Pixels{{3, 2, 0xFF000000}, {3, 3, 0xFF030201}, {4, 3, 0xFFFFFFFF}}));
  expect_strips_returned(clipped, 1);
}

TEST_F(Image_Source, APaletteImageTakesIndicesAndSkipsTheKeyWhenTransparent) {
  // Red and blue are cube entries 181 and 6; a transparent pixel comes as the key index 254.
  struct Mode_Case {
    uint8_t transparent;
    Pixels expected;
  };
  const Mode_Case cases[] = {
      {0, {{3, 1, 181}, {4, 1, 254}, {5, 1, 254}, {6, 1, 6}}},
      {1, {{3, 1, 181}, {6, 1, 6}}},
  };
  small_page(0);
  for (const Mode_Case& c : cases) {
    SCOPED_TRACE(c.transparent);
    start_page();
    KT_Memory_Image_Source source(4, 1, {kRed, kClear, kClear, kBlue});
    source.source().transparent = c.transparent;
    draw(source, 3, 5);
    EXPECT_EQ(inked(), c.expected);
    expect_strips_returned(source, 1);
  }
}

TEST_F(Image_Source, ABitonalImageOfTwoBitCodesInksBlackAndLeavesTransparentPixels) {
  store(Custom_Data_Key::RASTER_RGB_Back_Color, 0xFFFFFF);
  small_page(2);
  for (int32_t x = 0; x <= 12; ++x) {
    const uint32_t black = 0;
    const KT_DCI_Point point{x, 5, 0};
    ASSERT_TRUE(kt_render<KT_ACTION_DCI_DOT>(*device, &rendition.rendition, &point, &black));
  }
  // Codes 0 (key), 1 (black), 2 (white) and 1 in columns 3 to 6 of page row 1.
  KT_Memory_Image_Source source(4, 1, {kClear, kBlack, kWhite, kBlack});
  draw(source, 3, 5);
  Pixels expected;
  for (int32_t x = 0; x <= 12; ++x) {
    if (x != 5) expected.push_back({x, 1, 1});
  }
  EXPECT_EQ(inked(), expected);
}

TEST_F(Image_Source, AClippedBitonalImageOnWhitePaperIsWrittenInWholeRowsOfBits) {
  store(Custom_Data_Key::RASTER_RGB_Back_Color, 0xFFFFFF);
  small_page(2);
  for (int32_t x = 0; x <= 12; ++x) {
    const uint32_t black = 0;
    const KT_DCI_Point point{x, 5, 0};
    ASSERT_TRUE(kt_render<KT_ACTION_DCI_DOT>(*device, &rendition.rendition, &point, &black));
  }
  clip_to(-100.0f, 100.0f, -100.0f, 100.0f);
  KT_Memory_Image_Source source(3, 1, {kBlack, kWhite, kBlack});
  draw(source, 3, 5);
  Pixels expected;
  for (int32_t x = 0; x <= 12; ++x) {
    if (x != 4) expected.push_back({x, 1, 1});
  }
  EXPECT_EQ(inked(), expected);
}

TEST_F(Image_Source, StripsOfAtMost512KBComeFromTheTopDown) {
  struct Strip_Case {
    int32_t color_system;
    int32_t width;
    int32_t rows;
    std::vector<Strip_Rows> strips;
  };
  const Strip_Case cases[] = {
      // 4000 bytes a row: 131 rows a strip, the last strip short.
      {1, 1000, 300, {{0, 169, 999, 299}, {0, 38, 999, 168}, {0, 0, 999, 37}}},
      // 1000 bytes a row: 524 rows a strip.
      {0, 1000, 600, {{0, 76, 999, 599}, {0, 0, 999, 75}}},
      // 1002 bytes rounded up to 1004: 522 rows a strip.
      {0, 1002, 523, {{0, 1, 1001, 522}, {0, 0, 1001, 0}}},
  };
  for (const Strip_Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.rows);
    small_page(c.color_system);
    KT_Memory_Image_Source source(c.width, c.rows, std::vector<uint32_t>(static_cast<size_t>(c.width) * c.rows, kRed));
    draw(source, 0, 6);
    EXPECT_EQ(strips_of(source), c.strips);
    std::vector<uint16_t> numbers;
    for (size_t n = 1; n <= c.strips.size(); ++n) numbers.push_back(static_cast<uint16_t>(n));
    EXPECT_EQ(source.strip_numbers(), numbers);
    // Every request names the number of strips, the rows over the rows a strip rounded up.
    for (const KT_Image_Request& request : source.requests()) EXPECT_EQ(request.strip_count, c.strips.size());
    expect_strips_returned(source, static_cast<long>(c.strips.size()));
  }
}

TEST_F(Image_Source, AOneBitStripHolds4096RowsOf1000Pixels) {
  store(Custom_Data_Key::RASTER_RGB_Back_Color, 0xFFFFFF);
  small_page(2);
  clip_to(-1.0e6f, 1.0e6f, -1.0e6f, 1.0e6f);
  KT_Memory_Image_Source source(1000, 4097, std::vector<uint32_t>(1000 * 4097, kBlack));
  draw(source, 0, 6);
  EXPECT_EQ(strips_of(source), (std::vector<Strip_Rows>{{0, 1, 999, 4096}, {0, 0, 999, 0}}));
  expect_strips_returned(source, 2);
}

// An image 65536 pixels wide: two rows a strip, so its three strips cover page rows 0 and 1, 2 and
// 3, 4 and 5 when its top is at the page's top.
class Image_Source_Strips : public Image_Source {
 protected:
  void SetUp() override {
    Image_Source::SetUp();
    small_page(1);
  }
  Pixels rows_drawn(int32_t rows) const {
    Pixels pixels;
    for (int32_t row = 0; row < rows; ++row) {
      for (int32_t x = 0; x <= 12; ++x) pixels.push_back({x, row, 0xFF0000FF});
    }
    return pixels;
  }
  KT_Memory_Image_Source source{65536, 6, std::vector<uint32_t>(65536 * 6, kRed)};
};

TEST_F(Image_Source_Strips, EveryStripIsDrawnAndReleased) {
  draw(source, 0, 6);
  EXPECT_EQ(inked(), rows_drawn(6));
  expect_strips_returned(source, 3);
}

TEST_F(Image_Source_Strips, EveryStripIsAskedWithTheSameRequest) {
  const int32_t serial = device->picture_serial();
  draw(source, 0, 6);
  ASSERT_EQ(source.requests().size(), 3u);
  for (uint16_t n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    const KT_Image_Request& request = source.requests()[n - 1];
    EXPECT_EQ(request.strip_number, n);
    EXPECT_EQ(request.strip_count, 3);
    EXPECT_EQ(request.serial, serial + 1);
    EXPECT_EQ(request.bits, 32);
    const KT_Image_Rows& rows = request.strip;
    const KT_Image_Rows& copy = request.strip_copy;
    EXPECT_EQ((Strip_Rows{copy.x0, copy.y0, copy.x1, copy.y1}), (Strip_Rows{0, 6 - 2 * n, 65535, 7 - 2 * n}));
    EXPECT_EQ((Strip_Rows{rows.x0, rows.y0, rows.x1, rows.y1}), (Strip_Rows{0, 6 - 2 * n, 65535, 7 - 2 * n}));
    EXPECT_EQ(std::vector<int32_t>(std::begin(request.strip_words), std::end(request.strip_words)),
              (std::vector<int32_t>{0, 0, 0}));
  }
  EXPECT_EQ(device->picture_serial(), serial + 1);
}

TEST_F(Image_Source_Strips, AStripWithABadStatusEndsTheImageAndIsStillReleased) {
  test_state::Failure failure(morva_stub::kMemoryImageSourceFetch, test_state::once(2, 5));
  draw(source, 0, 6);
  EXPECT_EQ(inked(), rows_drawn(2));
  expect_strips_returned(source, 2);
}

TEST_F(Image_Source_Strips, NoStripEndsTheImageWithNothingToRelease) {
  test_state::Failure failure(morva_stub::kMemoryImageSourceFetch, test_state::once(2, 0));
  draw(source, 0, 6);
  EXPECT_EQ(inked(), rows_drawn(2));
  EXPECT_EQ(source.fetches(), 2);
  EXPECT_EQ(source.releases(), 1);
  EXPECT_EQ(source.strips_out(), 0);
}

TEST_F(Image_Source_Strips, ACancellationBeforeTheSecondStripKeepsTheFirstAndThePage) {
  monitor().cancel_at_query(2);
  draw(source, 0, 6);
  EXPECT_EQ(inked(), rows_drawn(2));
  expect_strips_returned(source, 1);
  EXPECT_NE(device->page_image().image(), nullptr) << "the drawing does not release the page";
}

TEST_F(Image_Source, EachRequestStepsTheSerialOnceOrTwice) {
  struct Serial_Case {
    int32_t color_system;
    int32_t background;
    bool clipped;
    int32_t steps;
  };
  const Serial_Case cases[] = {
      {0, 0, false, 2},        // 8 bits
      {1, 0, false, 1},        // 32 bits
      {2, 0, false, 2},        // 2-bit codes
      {2, 0xFFFFFF, true, 1},  // 1 bit
  };
  for (const Serial_Case& c : cases) {
    SCOPED_TRACE(c.color_system);
    store(Custom_Data_Key::RASTER_RGB_Back_Color, c.background);
    small_page(c.color_system);
    if (c.clipped) clip_to(-100.0f, 100.0f, -100.0f, 100.0f);
    KT_Memory_Image_Source source(1, 1, {kRed});
    const int32_t serial = device->picture_serial();
    draw(source, 0, 6);
    EXPECT_EQ(device->picture_serial(), serial + c.steps);
    rendition.clip.contour_set = nullptr;
  }
}

using Colour_Bytes = std::array<uint8_t, 4>;
Colour_Bytes bytes_of(const KT_Image_Request_Color& colour) {
  return {colour.bytes[0], colour.bytes[1], colour.bytes[2], colour.bytes[3]};
}

// Two contours, a large square and a triangle far from the image: every pixel stays inside.
KT_Contour_Set_Data* two_contours() {
  const KT_Point square[4] = {{-1.0e6f, -1.0e6f, 0}, {1.0e6f, -1.0e6f, 0}, {1.0e6f, 1.0e6f, 0}, {-1.0e6f, 1.0e6f, 0}};
  const KT_Point triangle[3] = {{5.0e5f, 5.0e5f, 0}, {6.0e5f, 5.0e5f, 0}, {5.0e5f, 6.0e5f, 0}};
  auto* set = new KT_Contour_Set_Data;
  set->add_contour(square, 4);
  set->add_contour(triangle, 3);
  return set;
}

TEST_F(Image_Source, TheRequestCarriesTheFormatAndColoursOfEachMode) {
  // Background stored as 0x00BBGGRR: red 0x11, green 0x22, blue 0x33; the rendition's colour
  // index is 77 and the source's colour words hold 0xAB, 0xCD, 0xEF in their low bytes.
  struct Mode_Case {
    const char* name;
    int32_t color_system;
    int32_t background;
    uint8_t transparent;
    bool clipped;
    uint16_t bits;
    int32_t kind;
    Colour_Bytes background_bytes;
    Colour_Bytes key;
    Colour_Bytes foreground;
    int32_t serial_steps;
  };
  const Mode_Case cases[] = {
      {"8 bits", 0, 0x332211, 0, false, 8, 1, {0, 0, 0, 0}, {254, 0, 0, 0}, {77, 0, 0, 0}, 2},
      {"8 bits clipped", 0, 0x332211, 0, true, 8, 1, {0, 0, 0, 0}, {254, 0, 0, 0}, {77, 0, 0, 0}, 2},
      {"32 bits", 1, 0x332211, 0, false, 32, 3, {0x11, 0x22, 0x33, 0}, {42, 78, 87, 0}, {0xAB, 0xCD, 0xEF, 0}, 1},
      {"32 bits transparent", 1, 0x332211, 1, false, 32, 3, {0x11, 0x22, 0x33, 0}, {42, 78, 87, 0},
       {0xAB, 0xCD, 0xEF, 0}, 1},
      {"1 bit", 2, 0x332211, 0, true, 1, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, 1},
      {"2-bit codes on white", 2, 0xFFFFFF, 0, false, 2, 1, {2, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, 2},
      {"2-bit codes transparent", 2, 0x000100, 1, true, 2, 1, {2, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, 2},
      {"2-bit codes on black", 2, 0, 0, true, 2, 1, {1, 0, 0, 0}, {0, 0, 0, 0}, {2, 0, 0, 0}, 2},
  };
  const double transform[9] = {1.5, 0.25, 3.0, -0.5, 2.0, 7.0, 0.125, 0.0625, 9.0};
  rendition.color.color_index = 77;
  for (const Mode_Case& c : cases) {
    SCOPED_TRACE(c.name);
    store(Custom_Data_Key::RASTER_RGB_Back_Color, c.background);
    small_page(c.color_system);
    if (c.clipped) {
      contours = two_contours();
      rendition.clip.contour_set = contours.get();
    }
    KT_Memory_Image_Source source(2, 2, std::vector<uint32_t>(4, kRed));
    KT_Image_Source& record = source.source();
    record.request_word = 0x12345678;
    record.request_half_word = 0x7ABCDEF1;
    std::copy(std::begin(transform), std::end(transform), std::begin(record.transform));
    record.foreground_red = 0x1AB;
    record.foreground_green = 0x2CD;
    record.foreground_blue = 0x3EF;
    record.transparent = c.transparent;
    const int32_t serial = device->picture_serial();
    draw(source, 0, 6);

    ASSERT_EQ(source.requests().size(), 1u);
    const KT_Image_Request& request = source.requests()[0];
    EXPECT_EQ(request.bits, c.bits);
    EXPECT_EQ(request.data_kind, c.kind);
    EXPECT_EQ(bytes_of(request.background), c.background_bytes);
    EXPECT_EQ(bytes_of(request.key), c.key);
    EXPECT_EQ(bytes_of(request.foreground), c.foreground);
    EXPECT_NE(request.palette, nullptr) << "every request is handed a palette";
    EXPECT_EQ(request.serial, serial + c.serial_steps);
    EXPECT_EQ(device->picture_serial(), serial + c.serial_steps);
    EXPECT_EQ(request.request_word, 0x12345678);
    EXPECT_EQ(request.request_half_word, 0xDEF1);
    EXPECT_EQ(request.scale, 1.0);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(request.transform[i], transform[i]) << "float " << i;
    EXPECT_EQ(request.zero_40, 0);
    EXPECT_EQ(request.zero_68, 0);
    EXPECT_EQ(request.zero_152, 0);
    EXPECT_EQ(request.strip_count, 1);
    EXPECT_EQ(request.strip_number, 1);
    if (c.clipped) {
      EXPECT_NE(request.clip_points, nullptr);
      EXPECT_EQ(request.clip_contour_count, 2);
      EXPECT_EQ(request.clip_contour_sizes, contours->contour_sizes());
      EXPECT_EQ(std::vector<int32_t>(contours->contour_sizes(), contours->contour_sizes() + 2),
                (std::vector<int32_t>{4, 3}));
    } else {
      EXPECT_EQ(request.clip_points, nullptr);
      EXPECT_EQ(request.clip_contour_count, 0);
      EXPECT_EQ(request.clip_contour_sizes, nullptr);
    }
    expect_strips_returned(source, 1);
    rendition.clip.contour_set = nullptr;
  }
}

// A fetch that keeps the bytes of the request's palette (2, 4 or 256 entries by the bits asked) in
// the vector its user data points to, and hands back no strip.
KT_Image_Strip* keep_palette(KT_Image_Request* request, void* user_data, void**) {
  auto& kept = *static_cast<std::vector<uint8_t>*>(user_data);
  const int entries = request->bits == 1 ? 2 : request->bits == 2 ? 4 : 256;
  if (request->palette != nullptr) kept.assign(request->palette, request->palette + 3 * entries);
  return nullptr;
}

// The device palette of a palette page on a background of red 0x11, green 0x22, blue 0x33: the
// background, six levels a channel with blue changing fastest, and greys in steps of 7 up to 255.
std::vector<uint8_t> page_palette_bytes() {
  std::vector<uint8_t> bytes = {0x11, 0x22, 0x33};
  for (int red = 0; red < 6; ++red) {
    for (int green = 0; green < 6; ++green) {
      for (int blue = 0; blue < 6; ++blue) {
        bytes.insert(bytes.end(), {uint8_t(51 * red), uint8_t(51 * green), uint8_t(51 * blue)});
      }
    }
  }
  for (int grey = 0; grey <= 7 * 38; grey += 7) bytes.insert(bytes.end(), 3, static_cast<uint8_t>(std::min(grey, 255)));
  return bytes;
}

TEST_F(Image_Source, TheRequestPaletteHoldsTheEntriesOfItsMode) {
  struct Palette_Case {
    const char* name;
    int32_t color_system;
    int32_t background;
    bool clipped;
    std::vector<uint8_t> bytes;
  };
  const Palette_Case cases[] = {
      {"8 bits", 0, 0x332211, false, page_palette_bytes()},
      {"1 bit: white, black", 2, 0x332211, true, {255, 255, 255, 0, 0, 0}},
      {"2-bit codes: white, black, white, white", 2, 0xFFFFFF, false,
       {255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 255}},
  };
  for (const Palette_Case& c : cases) {
    SCOPED_TRACE(c.name);
    store(Custom_Data_Key::RASTER_RGB_Back_Color, c.background);
    small_page(c.color_system);
    if (c.clipped) clip_to(-100.0f, 100.0f, -100.0f, 100.0f);
    KT_Memory_Image_Source source(2, 2, std::vector<uint32_t>(4, kRed));
    std::vector<uint8_t> kept;
    source.source().fetch = keep_palette;
    source.source().user_data = &kept;
    draw(source, 0, 6);
    EXPECT_EQ(kept, c.bytes);
    rendition.clip.contour_set = nullptr;
  }
}

TEST_F(Image_Source, WithoutAPageImageTheSerialStillStepsAndNothingIsFetched) {
  struct Serial_Case {
    int32_t color_system;
    bool clipped;
    int32_t steps;
  };
  const Serial_Case cases[] = {{0, false, 2}, {1, false, 1}, {2, false, 2}, {2, true, 1}};
  store(Custom_Data_Key::RASTER_RGB_Back_Color, 0xFFFFFF);
  // Outside a picture: the device has never had a page image.
  for (const Serial_Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "colour system " << c.color_system << (c.clipped ? ", clipped" : ""));
    dot_page(2.0f, 5.0f, c.color_system);
    ASSERT_EQ(device->page_image().image(), nullptr);
    if (c.clipped) clip_to(-100.0f, 100.0f, -100.0f, 100.0f);
    KT_Memory_Image_Source source(1, 1, {kRed});
    const int32_t serial = device->picture_serial();
    EXPECT_FALSE(draw_record(source).has_value());
    EXPECT_EQ(device->picture_serial(), serial + c.steps);
    EXPECT_EQ(source.fetches(), 0);
    rendition.clip.contour_set = nullptr;
  }
  // A cancelled job: a dot released the page image.
  small_page(0);
  monitor().set_cancelled(true);
  const KT_DCI_Point point{1, 1, 0};
  ASSERT_TRUE(kt_render<KT_ACTION_DCI_DOT>(*device, &rendition.rendition, &point, nullptr));
  ASSERT_EQ(device->page_image().image(), nullptr);
  KT_Memory_Image_Source source(1, 1, {kRed});
  const int32_t serial = device->picture_serial();
  draw(source, 0, 6);
  EXPECT_EQ(device->picture_serial(), serial + 2);
  EXPECT_EQ(source.fetches(), 0);
}

TEST_F(Image_Source, AnImageWithoutColumnsOrRowsFetchesNothing) {
  small_page(1);
  KT_Memory_Image_Source no_columns(2, 2, std::vector<uint32_t>(4, kRed));
  no_columns.source().x1 = -1;
  draw(no_columns, 0, 6);
  KT_Memory_Image_Source no_rows(2, 2, std::vector<uint32_t>(4, kRed));
  no_rows.source().y1 = -1;
  draw(no_rows, 0, 6);
  EXPECT_EQ(no_columns.fetches() + no_rows.fetches(), 0);
  EXPECT_EQ(inked(), Pixels{});
}

TEST_F(Image_Source, AScratchImageThatCannotBeMadeEndsTheImageQuietly) {
  small_page(0);
  KT_Memory_Image_Source source(2, 2, std::vector<uint32_t>(4, kRed));
  test_state::Failure failure(pixmill_stub::kImageNew);
  EXPECT_FALSE(draw_record(source).has_value());
  EXPECT_EQ(source.fetches(), 0);
  EXPECT_EQ(inked(), Pixels{});
}

TEST_F(Image_Source, AnUnknownColourSystemIsARecordWithoutAFetch) {
  small_page(1);
  unknown_colour_system();
  KT_Memory_Image_Source source(2, 2, std::vector<uint32_t>(4, kRed));
  expect_colour_system_record(draw_record(source), L"raster_plotter_draw_dci_ism_image");
  EXPECT_EQ(source.fetches(), 0);
}

TEST_F(Image_Source, ClippingPointsThatCannotBeHeldAreAMemoryRecord) {
  small_page(0);
  clip_to(-100.0f, 100.0f, -100.0f, 100.0f);  // four points: 32 bytes of integer pairs
  KT_Memory_Image_Source source(2, 2, std::vector<uint32_t>(4, kRed));
  array_new_probe::Failure failure(32);
  const std::optional<Record> record = draw_record(source);
  EXPECT_TRUE(failure.happened());
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->severity, 2);
  EXPECT_EQ(record->message, 100);
  EXPECT_EQ(record->origin, L"raster_plotter_draw_dci_ism_image");
  EXPECT_EQ(record->item, L"INTERNAL ERROR - Memory allocation");
  EXPECT_EQ(record->revision, kRasterdrawRevision);
  EXPECT_EQ(source.fetches(), 0);
}

}  // namespace

// The in-memory image source answers strips top first in each request format, keys transparent
// and clipped pixels, refuses requests it cannot serve, and keeps every strip until it is released.
#include <morva/kt_memory_image_source.h>
#include <morva_stub/state.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "frame/support/host_object_test.h"

namespace {

// Red lowest, then green, blue, alpha.
constexpr uint32_t rgba(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 0xFF) {
  return red | (green << 8) | (blue << 16) | (uint32_t{alpha} << 24);
}

constexpr uint32_t kWhite = rgba(255, 255, 255);
constexpr uint32_t kBlack = rgba(0, 0, 0);
constexpr uint32_t kRed = rgba(250, 5, 5);
constexpr uint32_t kClear = rgba(9, 9, 9, 0);

class MemoryImageSourceTest : public Host_Object_Test {
 protected:
  // A 3 by 2 image: top row white, red, clear; bottom row black, white, red.
  MemoryImageSourceTest() : image(3, 2, {kWhite, kRed, kClear, kBlack, kWhite, kRed}) {}

  // Asks the source for source rows first to last as the drawer does; the strip, or null.
  // Columns `left` to `right`.
  KT_Image_Strip* fetch(int32_t first, int32_t last, uint16_t bits, const uint8_t* palette = nullptr,
                        int32_t left = 0, int32_t right = 2) {
    return fetch_from(image, first, last, bits, palette, left, right);
  }
  KT_Image_Strip* fetch_from(KT_Memory_Image_Source& from, int32_t first, int32_t last, uint16_t bits,
                             const uint8_t* palette, int32_t left, int32_t right) {
    request.strip = KT_Image_Rows{left, first, right, last};
    request.strip_copy = request.strip;
    request.bits = bits;
    request.palette = palette;
    KT_Image_Source& source = from.source();
    source.busy = 1;
    return source.fetch(&request, source.user_data, &source.context);
  }
  void release(KT_Image_Strip* strip, KT_Memory_Image_Source* from = nullptr) {
    KT_Image_Source& source = (from != nullptr ? *from : image).source();
    source.busy = 0;
    source.release(strip, source.user_data, source.context);
  }
  static std::vector<uint8_t> bytes(const KT_Image_Strip* strip, int32_t row) {
    const auto* data = static_cast<const uint8_t*>(strip->data) + row * strip->row_bytes;
    return std::vector<uint8_t>(data, data + strip->row_bytes);
  }

  KT_Memory_Image_Source image;
  KT_Image_Request request;
};

TEST_F(MemoryImageSourceTest, ThirtyTwoBitStripsRunFromTheTopWithKeyedTransparentPixels) {
  const KT_Image_Source& source = image.source();
  ASSERT_NE(image.shared_image().data, nullptr);
  EXPECT_EQ(image.shared_image().data->kind, KT_IMAGE_KIND_SOURCE);
  EXPECT_EQ(image.shared_image().data->rows, 2);
  EXPECT_EQ(image.shared_image().data->image_source, &source);
  EXPECT_EQ(source.x0, 0);
  EXPECT_EQ(source.y0, 0);
  EXPECT_EQ(source.x1, 2);
  EXPECT_EQ(source.y1, 1);
  KT_Image_Strip* strip = fetch(0, 1, 32);
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->status, 0);
  EXPECT_EQ(strip->detail, 0);
  EXPECT_EQ(strip->row_bytes, 12);
  // Strip row 0 is source row 1, the top of the image.
  EXPECT_EQ(bytes(strip, 0), (std::vector<uint8_t>{255, 255, 255, 255, 250, 5, 5, 255, 42, 78, 87, 0}));
  EXPECT_EQ(bytes(strip, 1), (std::vector<uint8_t>{0, 0, 0, 255, 255, 255, 255, 255, 250, 5, 5, 255}));
  EXPECT_EQ(image.strips_out(), 1);
  release(strip);
  EXPECT_EQ(image.strips_out(), 0);
  // Source row 0 alone: the bottom row of the image.
  strip = fetch(0, 0, 32);
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(bytes(strip, 0), (std::vector<uint8_t>{0, 0, 0, 255, 255, 255, 255, 255, 250, 5, 5, 255}));
  release(strip);
  EXPECT_EQ(image.fetches(), 2);
  EXPECT_EQ(image.releases(), 2);
  EXPECT_TRUE(image.busy_flag_kept());
}

// A strip of some columns holds those columns, from pixels stored whole or read a row part at a
// time; a reader is asked for exactly the strip's part of each row.
TEST_F(MemoryImageSourceTest, AStripOfSomeColumnsHoldsThoseColumns) {
  const std::vector<uint32_t> pixels = {kWhite, kRed, kClear, kBlack, kWhite, kRed};
  std::vector<std::vector<int32_t>> asked;  // row, column, count
  KT_Memory_Image_Source read(3, 2, [&](int32_t row, int32_t column, int32_t count, uint32_t* out) {
    asked.push_back({row, column, count});
    std::copy_n(pixels.begin() + row * 3 + column, count, out);
  });
  for (KT_Memory_Image_Source* source : {&image, &read}) {
    KT_Image_Strip* strip = fetch_from(*source, 0, 1, 32, nullptr, 1, 2);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->row_bytes, 8);
    EXPECT_EQ(bytes(strip, 0), (std::vector<uint8_t>{250, 5, 5, 255, 42, 78, 87, 0}));
    EXPECT_EQ(bytes(strip, 1), (std::vector<uint8_t>{255, 255, 255, 255, 250, 5, 5, 255}));
    release(strip, source);
    strip = fetch_from(*source, 1, 1, 32, nullptr, 0, 0);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(bytes(strip, 0), (std::vector<uint8_t>{255, 255, 255, 255}));
    release(strip, source);
  }
  EXPECT_EQ(asked, (std::vector<std::vector<int32_t>>{{0, 1, 2}, {1, 1, 2}, {0, 0, 1}}));
  EXPECT_THROW(KT_Memory_Image_Source(3, 2, KT_Memory_Image_Source::Row_Reader()), std::invalid_argument);
}

TEST_F(MemoryImageSourceTest, PaletteStripsTakeTheNearestEntryOtherThanTheKey) {
  // Eight-bit: white 0, black 1, red 2, the rest grey; the key is 254 (grey as well).
  std::vector<uint8_t> palette(3 * 256, 128);
  const uint8_t firsts[9] = {255, 255, 255, 0, 0, 0, 255, 0, 0};
  std::memcpy(palette.data(), firsts, sizeof firsts);
  request.key.set_index(254);
  KT_Image_Strip* strip = fetch(0, 1, 8, palette.data());
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->row_bytes, 4);  // 3 bytes rounded up to 4
  EXPECT_EQ(bytes(strip, 0), (std::vector<uint8_t>{0, 2, 254, 0}));
  EXPECT_EQ(bytes(strip, 1), (std::vector<uint8_t>{1, 0, 2, 0}));
  release(strip);

  // Two-bit codes: white, black, white, white with the key 0: white is code 2, never the key.
  const uint8_t codes[12] = {255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 255};
  request.key.set_index(0);
  strip = fetch(0, 1, 2, codes);
  ASSERT_NE(strip, nullptr);
  // Red (250, 5, 5) is nearer black than white.
  EXPECT_EQ(bytes(strip, 0), (std::vector<uint8_t>{2, 1, 0, 0}));
  EXPECT_EQ(bytes(strip, 1), (std::vector<uint8_t>{1, 2, 1, 0}));
  release(strip);

  // One bit: white 0, black 1, packed from the top bit; no key, so the clear pixel (9, 9, 9) is black.
  const uint8_t bits[6] = {255, 255, 255, 0, 0, 0};
  strip = fetch(0, 1, 1, bits);
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->row_bytes, 4);
  EXPECT_EQ(bytes(strip, 0), (std::vector<uint8_t>{0b01100000, 0, 0, 0}));
  EXPECT_EQ(bytes(strip, 1), (std::vector<uint8_t>{0b10100000, 0, 0, 0}));
  release(strip);
  EXPECT_EQ(image.strips_out(), 0);
}

TEST_F(MemoryImageSourceTest, ClippingContoursKeyThePixelsTheyLeaveOut) {
  // The image is placed with its top left pixel at renderer (10, 21), so its bottom left one lies at
  // (10, 20); the clip keeps x <= 11. The drawer copies the source's transform into the request.
  image.place_at(KT_DCI_Point{10, 21, 0});
  EXPECT_EQ(image.source().transform[2], 10.0);
  EXPECT_EQ(image.source().transform[5], 20.0);
  std::copy(std::begin(image.source().transform), std::end(image.source().transform), request.transform);
  const int32_t points[8] = {0, 0, 11, 0, 11, 100, 0, 100};
  const int32_t sizes[1] = {4};
  request.clip_points = points;
  request.clip_contour_count = 1;
  request.clip_contour_sizes = sizes;
  KT_Image_Strip* strip = fetch(0, 1, 32);
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(bytes(strip, 0), (std::vector<uint8_t>{255, 255, 255, 255, 250, 5, 5, 255, 42, 78, 87, 0}));
  EXPECT_EQ(bytes(strip, 1), (std::vector<uint8_t>{0, 0, 0, 255, 255, 255, 255, 255, 42, 78, 87, 0}));
  release(strip);
  // A contour of two points is not one: no strip.
  const int32_t two[1] = {2};
  request.clip_contour_sizes = two;
  EXPECT_EQ(fetch(0, 1, 32), nullptr);
}

TEST_F(MemoryImageSourceTest, RequestsItCannotServeAnswerNull) {
  const uint8_t palette[6] = {255, 255, 255, 0, 0, 0};
  EXPECT_EQ(fetch(0, 2, 32), nullptr);          // past the top row
  EXPECT_EQ(fetch(1, 0, 32), nullptr);          // rows upside down
  EXPECT_EQ(fetch(-1, 0, 32), nullptr);         // below the bottom row
  EXPECT_EQ(fetch(0, 1, 4, palette), nullptr);  // no such format
  EXPECT_EQ(fetch(0, 1, 8), nullptr);           // no palette
  request.strip = KT_Image_Rows{0, 0, 3, 0};    // one column too many
  KT_Image_Source& source = image.source();
  EXPECT_EQ(source.fetch(&request, source.user_data, &source.context), nullptr);
  EXPECT_EQ(image.strips_out(), 0);
  // A strip of 1 MB or more is refused.
  KT_Memory_Image_Source wide(65536, 4, std::vector<uint32_t>(65536 * 4, kWhite));
  request.strip = KT_Image_Rows{0, 0, 65535, 3};
  request.bits = 32;
  EXPECT_EQ(wide.source().fetch(&request, wide.source().user_data, &wide.source().context), nullptr);
  request.strip = KT_Image_Rows{0, 0, 65535, 2};
  KT_Image_Strip* strip = wide.source().fetch(&request, wide.source().user_data, &wide.source().context);
  ASSERT_NE(strip, nullptr);
  wide.source().release(strip, wide.source().user_data, wide.source().context);
  EXPECT_THROW(KT_Memory_Image_Source(2, 2, std::vector<uint32_t>(3)), std::invalid_argument);
  EXPECT_THROW(KT_Memory_Image_Source(0, 1, std::vector<uint32_t>{}), std::invalid_argument);
}

TEST_F(MemoryImageSourceTest, InjectedFailuresAnswerNullOrABadStripThatIsStillReleased) {
  {
    test_state::Failure failure(morva_stub::kMemoryImageSourceFetch, test_state::once(1, 0));
    EXPECT_EQ(fetch(0, 1, 32), nullptr);
  }
  test_state::Failure failure(morva_stub::kMemoryImageSourceFetch, test_state::once(2, 7));
  KT_Image_Strip* good = fetch(0, 0, 32);
  ASSERT_NE(good, nullptr);
  KT_Image_Strip* bad = fetch(1, 1, 32);
  ASSERT_NE(bad, nullptr);
  EXPECT_EQ(bad->status, 7);
  EXPECT_EQ(image.strips_out(), 2);
  release(bad);
  release(good);
  EXPECT_EQ(image.strips_out(), 0);
}

TEST_F(MemoryImageSourceTest, ItRecordsTheStripsAskedAndTheBusyFlag) {
  request.strip_number = 1;
  KT_Image_Strip* first = fetch(1, 1, 32);
  release(first);
  request.strip_number = 2;
  KT_Image_Source& source = image.source();
  KT_Image_Strip* second = source.fetch(&request, source.user_data, &source.context);  // busy still 0
  source.release(second, source.user_data, source.context);
  ASSERT_EQ(image.requests().size(), 2u);
  EXPECT_EQ(image.requests()[1].bits, 32);
  ASSERT_EQ(image.strips_asked().size(), 2u);
  EXPECT_EQ(image.strips_asked()[0].y0, 1);
  EXPECT_EQ(image.strips_asked()[0].y1, 1);
  EXPECT_EQ(image.strip_numbers(), (std::vector<uint16_t>{1, 2}));
  EXPECT_FALSE(image.busy_flag_kept());
  // A strip that is not the source's is not taken back.
  KT_Image_Strip foreign;
  release(&foreign);
  EXPECT_EQ(image.strips_out(), 0);
}

TEST_F(MemoryImageSourceTest, ItKeepsTheFirst64RequestsAndCountsEveryFetch) {
  for (uint16_t n = 1; n <= 70; ++n) {
    request.strip_number = n;
    release(fetch(0, 0, 32));
  }
  EXPECT_EQ(image.fetches(), 70);
  ASSERT_EQ(image.requests().size(), 64u);
  EXPECT_EQ(image.requests()[63].strip_number, 64);
  EXPECT_EQ(image.strip_numbers().size(), 64u);
}

}  // namespace

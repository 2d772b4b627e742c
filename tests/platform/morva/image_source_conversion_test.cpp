// The in-memory image source's conversions against the plain per-pixel answers, over randomised
// but seeded images, palettes and clips: colours matched to the palette (many colours, ties, the
// key, a palette or key changed between fetches) against a search of the whole palette; clipped
// pixels found by row runs or, for other transforms, by point (contours of whole points, points far
// off, several contours, contours changed between fetches) against the contour set's point test at
// each pixel's renderer position; strips large enough to be matched on several processors, and
// those at the size from which they are; and pixels shared among sources.
#include <morva/kt_contour_set.h>
#include <morva/kt_memory_image_source.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <stdexcept>
#include <vector>

#include "frame/support/host_object_test.h"

namespace {

constexpr int32_t kWidth = 32;
constexpr int32_t kRows = 24;
constexpr uint8_t kKeyRed = 42, kKeyGreen = 78, kKeyBlue = 87;

// Pixels red lowest, then green, blue, alpha; one in sixteen transparent. Colours come from `levels`
// values a channel, so that few levels repeat colours and many give thousands.
std::vector<uint32_t> random_pixels(std::mt19937& random, int levels, int32_t width = kWidth, int32_t rows = kRows) {
  std::uniform_int_distribution<int> level(0, levels - 1);
  std::vector<uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows));
  for (uint32_t& p : pixels) {
    auto channel = [&] { return static_cast<uint32_t>(level(random) * 255 / (levels - 1)); };
    const uint32_t alpha = random() % 16 == 0 ? 0 : 0xFF;
    p = channel() | channel() << 8 | channel() << 16 | alpha << 24;
  }
  return pixels;
}

// A palette of `entries` colours from `levels` values a channel: few levels give ties.
std::vector<uint8_t> random_palette(std::mt19937& random, int entries, int levels) {
  std::uniform_int_distribution<int> level(0, levels - 1);
  std::vector<uint8_t> palette(3 * entries);
  for (uint8_t& c : palette) c = static_cast<uint8_t>(level(random) * 255 / (levels - 1));
  return palette;
}

// The entry nearest to the pixel's colour by a search of the whole palette: least squared
// distance, the lowest entry on a tie, `skip` only when no other entry is left.
int plain_nearest(const std::vector<uint8_t>& palette, int skip, uint32_t pixel) {
  int best = -1;
  int best_distance = 0;
  for (int i = 0; i < static_cast<int>(palette.size() / 3); ++i) {
    if (i == skip) continue;
    const int dr = palette[3 * i] - static_cast<int>(pixel & 0xFF);
    const int dg = palette[3 * i + 1] - static_cast<int>((pixel >> 8) & 0xFF);
    const int db = palette[3 * i + 2] - static_cast<int>((pixel >> 16) & 0xFF);
    const int distance = dr * dr + dg * dg + db * db;
    if (best < 0 || distance < best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  return best < 0 ? skip : best;
}

class ImageSourceConversionTest : public Host_Object_Test {
 protected:
  // The whole image as one strip, top row first: byte k of strip row i, bits as asked.
  struct Strip {
    std::vector<uint8_t> bytes;
    int32_t row_bytes = 0;
  };
  Strip fetch_whole(KT_Memory_Image_Source& image, uint16_t bits, const uint8_t* palette, int32_t width = kWidth,
                    int32_t rows = kRows) {
    request.strip = KT_Image_Rows{0, 0, width - 1, rows - 1};
    request.strip_copy = request.strip;
    request.bits = bits;
    request.palette = palette;
    KT_Image_Source& source = image.source();
    source.busy = 1;
    KT_Image_Strip* strip = source.fetch(&request, source.user_data, &source.context);
    Strip copy;
    if (strip == nullptr) return copy;
    const auto* data = static_cast<const uint8_t*>(strip->data);
    copy.bytes.assign(data, data + static_cast<std::size_t>(strip->row_bytes) * static_cast<std::size_t>(rows));
    copy.row_bytes = strip->row_bytes;
    source.busy = 0;
    source.release(strip, source.user_data, source.context);
    return copy;
  }

  KT_Image_Request request;
};

TEST_F(ImageSourceConversionTest, MatchedColoursAreThoseOfAWholePaletteSearch) {
  std::mt19937 random(11);
  for (int round = 0; round < 4; ++round) {
    // Few levels repeat colours; many give thousands of colours, over many cells of the grid.
    const std::vector<uint32_t> pixels = random_pixels(random, round % 2 == 0 ? 4 : 256);
    KT_Memory_Image_Source image(kWidth, kRows, pixels);
    struct Format {
      uint16_t bits;
      int entries;
    } formats[] = {{8, 256}, {2, 4}, {1, 2}};
    for (const Format& format : formats) {
      // Three fetches through one palette buffer: its colours, then its key, are changed between them.
      std::vector<uint8_t> palette = random_palette(random, format.entries, round % 3 == 0 ? 3 : 256);
      for (int fetch = 0; fetch < 3; ++fetch) {
        if (fetch == 1) palette = random_palette(random, format.entries, 5);
        const int key = fetch == 2 ? 1 : format.entries - 2;
        request.key.set_index(static_cast<uint16_t>(key));
        const Strip strip = fetch_whole(image, format.bits, palette.data());
        ASSERT_FALSE(strip.bytes.empty());
        for (int32_t i = 0; i < kRows; ++i) {
          for (int32_t j = 0; j < kWidth; ++j) {
            const uint32_t pixel = pixels[i * kWidth + j];
            if (format.bits == 1) {
              // No key: every pixel is matched, transparent or not.
              const bool bit = (strip.bytes[i * strip.row_bytes + j / 8] >> (7 - j % 8)) & 1;
              ASSERT_EQ(bit, (plain_nearest(palette, -1, pixel) & 1) != 0)
                  << "round " << round << ", 1 bit, fetch " << fetch << ", pixel (" << j << ", " << i << ")";
            } else {
              const int expected = (pixel >> 24) == 0 ? key : plain_nearest(palette, key, pixel);
              ASSERT_EQ(strip.bytes[i * strip.row_bytes + j], expected) << "round " << round << ", " << format.bits
                                                                        << " bits, fetch " << fetch << ", pixel (" << j
                                                                        << ", " << i << ")";
            }
          }
        }
      }
    }
  }
}

TEST_F(ImageSourceConversionTest, ClippedPixelsAreThoseThePointTestLeavesOut) {
  std::mt19937 random(5);
  std::uniform_int_distribution<int32_t> coordinate(-10, 50);
  std::uniform_int_distribution<int> contour_size(3, 9);
  // Transforms of source (x, y) to renderer positions: moved by whole positions (clipped as row
  // runs), and scaled, moved by a fraction, turned (clipped by point).
  const std::vector<std::vector<double>> transforms = {
      {1, 0, 0, 0, 1, 0, 0, 0, 1},     {1, 0, 7, 0, 1, -5, 0, 0, 1},  {1, 0, -10, 0, -1, 30, 0, 0, 1},
      {2, 0, -10, 0, 2, -10, 0, 0, 1}, {1, 0, 0.5, 0, 1, 3, 0, 0, 1}, {0, 1, 2, 1, 0, -4, 0, 0, 1},
      {0.8, 0.3, 1, -0.3, 0.8, 9, 0, 0, 1}};
  const std::vector<uint32_t> pixels = random_pixels(random, 6);
  KT_Memory_Image_Source image(kWidth, kRows, pixels);
  std::vector<int32_t> points;
  std::vector<int32_t> sizes;
  for (int round = 0; round < 14; ++round) {
    // New contours in the same buffers each round: the source must take them afresh.
    points.clear();
    sizes.assign(1 + round % 3, 0);
    for (int32_t& size : sizes) {
      size = contour_size(random);
      for (int32_t k = 0; k < size; ++k) {
        points.push_back(coordinate(random));
        points.push_back(coordinate(random));
      }
    }
    if (round % 4 == 3) points[random() % points.size()] = random() % 2 == 0 ? INT32_MAX : -2000000000;
    KT_Contour_Set_Data set;
    for (std::size_t c = 0, first = 0; c < sizes.size(); first += 2 * sizes[c], ++c) {
      std::vector<KT_Point> contour;
      for (int32_t k = 0; k < sizes[c]; ++k) {
        contour.push_back({static_cast<float>(points[first + 2 * k]), static_cast<float>(points[first + 2 * k + 1]), 0});
      }
      set.add_contour(contour.data(), sizes[c]);
    }
    request.clip_points = points.data();
    request.clip_contour_count = static_cast<int32_t>(sizes.size());
    request.clip_contour_sizes = sizes.data();
    const std::vector<double>& t = transforms[round % transforms.size()];
    std::copy(t.begin(), t.end(), request.transform);
    for (const uint16_t bits : {uint16_t{32}, uint16_t{8}}) {
      const std::vector<uint8_t> palette = random_palette(random, 256, 256);
      request.key.set_index(254);
      const Strip strip = fetch_whole(image, bits, palette.data());
      ASSERT_FALSE(strip.bytes.empty());
      for (int32_t i = 0; i < kRows; ++i) {
        const int32_t row = kRows - 1 - i;  // strip row i is source row kRows - 1 - i
        for (int32_t j = 0; j < kWidth; ++j) {
          const KT_Point position{static_cast<float>(t[0] * j + t[1] * row + t[2]),
                                  static_cast<float>(t[3] * j + t[4] * row + t[5]), 0.0f};
          const uint32_t pixel = pixels[i * kWidth + j];
          const bool keyed = (pixel >> 24) == 0 || !set.point_inside(position);
          if (bits == 32) {
            // Red, green, blue and the fourth byte as one word, red lowest.
            uint32_t word;
            std::memcpy(&word, &strip.bytes[i * strip.row_bytes + 4 * j], sizeof word);
            const uint32_t key = kKeyRed | kKeyGreen << 8 | kKeyBlue << 16;
            ASSERT_EQ(word, keyed ? key : (pixel | 0xFF000000))
                << "round " << round << ", 32 bits, pixel (" << j << ", " << i << ")";
          } else {
            ASSERT_EQ(strip.bytes[i * strip.row_bytes + j], keyed ? 254 : plain_nearest(palette, 254, pixel))
                << "round " << round << ", 8 bits, pixel (" << j << ", " << i << ")";
          }
        }
      }
    }
  }
}

// Strips of 600 x 480 pixels are matched on several processors, the 8-bit one clipped by a triangle
// too; a 1-bit strip of 2400 x 480 pixels a band of rows at a time.
TEST_F(ImageSourceConversionTest, LargeStripsAreThoseOfAWholePaletteSearch) {
  std::mt19937 random(17);
  const std::vector<KT_Point> triangle = {{-20, -30, 0}, {650, 100, 0}, {200, 700, 0}};
  const std::vector<int32_t> points = {-20, -30, 650, 100, 200, 700};
  const int32_t sizes[1] = {3};
  KT_Contour_Set_Data set;
  set.add_contour(triangle.data(), 3);
  const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  std::copy(identity, identity + 9, request.transform);
  struct Format {
    uint16_t bits;
    int entries;
    bool clipped;
    int32_t width;
  } formats[] = {{8, 256, false, 600}, {8, 256, true, 600}, {2, 4, false, 600}, {1, 2, false, 2400}};
  constexpr int32_t kLargeRows = 480;
  for (const Format& format : formats) {
    SCOPED_TRACE(std::to_string(format.bits) + " bits" + (format.clipped ? ", clipped" : ""));
    // 16 levels a channel: 4096 colours over every part of the grid, each searched for once.
    const std::vector<uint32_t> pixels = random_pixels(random, 16, format.width, kLargeRows);
    KT_Memory_Image_Source image(format.width, kLargeRows, pixels);
    const std::vector<uint8_t> palette = random_palette(random, format.entries, 256);
    const int key = format.bits == 1 ? -1 : format.entries - 2;
    request.key.set_index(static_cast<uint16_t>(format.bits == 1 ? 0 : key));
    request.clip_points = format.clipped ? points.data() : nullptr;
    request.clip_contour_count = format.clipped ? 1 : 0;
    request.clip_contour_sizes = format.clipped ? sizes : nullptr;
    const Strip strip = fetch_whole(image, format.bits, palette.data(), format.width, kLargeRows);
    ASSERT_FALSE(strip.bytes.empty());
    std::unordered_map<uint32_t, int> searched;
    for (int32_t i = 0; i < kLargeRows; ++i) {
      const int32_t row = kLargeRows - 1 - i;  // strip row i is source row kLargeRows - 1 - i
      for (int32_t j = 0; j < format.width; ++j) {
        const uint32_t pixel = pixels[static_cast<std::size_t>(i) * format.width + j];
        const auto found = searched.try_emplace(pixel & 0xFFFFFF, 0);
        if (found.second) found.first->second = plain_nearest(palette, key, pixel);
        const int nearest = found.first->second;
        if (format.bits == 1) {
          const bool bit = (strip.bytes[i * strip.row_bytes + j / 8] >> (7 - j % 8)) & 1;
          ASSERT_EQ(bit, (nearest & 1) != 0) << "pixel (" << j << ", " << i << ")";
          continue;
        }
        const bool outside =
            format.clipped && !set.point_inside({static_cast<float>(j), static_cast<float>(row), 0.0f});
        ASSERT_EQ(strip.bytes[i * strip.row_bytes + j], (pixel >> 24) == 0 || outside ? key : nearest)
            << "pixel (" << j << ", " << i << ")";
      }
    }
  }
}

// A strip of 2^18 pixels, from which colours are matched on several processors through every cell
// worked out, and one of a pixel fewer, matched on the calling thread as cells are met: 512 x 512
// and 511 x 513 pixels of 13,824 colours over the grid, against palettes met here first.
TEST_F(ImageSourceConversionTest, StripsAtTheSizeWhereMatchingIsSharedAreThoseOfAWholePaletteSearch) {
  std::mt19937 random(29);
  request.key.set_index(254);
  for (const auto& [width, rows] : {std::pair<int32_t, int32_t>{512, 512}, std::pair<int32_t, int32_t>{511, 513}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(rows));
    const std::vector<uint32_t> pixels = random_pixels(random, 24, width, rows);
    KT_Memory_Image_Source image(width, rows, pixels);
    const std::vector<uint8_t> palette = random_palette(random, 256, 256);
    const Strip strip = fetch_whole(image, 8, palette.data(), width, rows);
    ASSERT_FALSE(strip.bytes.empty());
    std::unordered_map<uint32_t, int> searched;
    for (int32_t i = 0; i < rows; ++i) {
      for (int32_t j = 0; j < width; ++j) {
        const uint32_t pixel = pixels[static_cast<std::size_t>(i) * width + j];
        const auto found = searched.try_emplace(pixel & 0xFFFFFF, 0);
        if (found.second) found.first->second = plain_nearest(palette, 254, pixel);
        ASSERT_EQ(strip.bytes[static_cast<std::size_t>(i) * strip.row_bytes + j],
                  (pixel >> 24) == 0 ? 254 : found.first->second)
            << "pixel (" << j << ", " << i << ")";
      }
    }
  }
}

TEST_F(ImageSourceConversionTest, SourcesShareThePixelsTheyAreGiven) {
  std::mt19937 random(2);
  const auto pixels = std::make_shared<const std::vector<uint32_t>>(random_pixels(random, 256));
  KT_Memory_Image_Source first(kWidth, kRows, pixels);
  KT_Memory_Image_Source second(kWidth, kRows, pixels);
  EXPECT_EQ(pixels.use_count(), 3);  // held, not copied
  KT_Memory_Image_Source copied(kWidth, kRows, *pixels);
  const Strip shared = fetch_whole(second, 32, nullptr);
  ASSERT_FALSE(shared.bytes.empty());
  EXPECT_EQ(shared.bytes, fetch_whole(copied, 32, nullptr).bytes);
  EXPECT_THROW(KT_Memory_Image_Source(kWidth, kRows, std::shared_ptr<const std::vector<uint32_t>>()),
               std::invalid_argument);
  EXPECT_THROW(KT_Memory_Image_Source(kWidth + 1, kRows, pixels), std::invalid_argument);
}

}  // namespace

// A PNG image's compact form against a plain decode of the same file to 8-bit RGBA: every kind of
// PNG, whole rows and regions of rows starting at every bit offset.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "host/png_image.h"
#include "host/test_support/temp_layout.h"
#include "png_pixels.h"

namespace {

constexpr int32_t kWidth = 37;  // odd, and not a whole number of bytes at 1, 2 or 4 bits
constexpr int32_t kHeight = 11;

struct Png_Kind {
  const char* name;
  int colour_type;
  int bit_depth;
  int palette_entries;  // palette images: entries written, fewer than the codes when it is short
  bool transparency;    // a tRNS chunk: palette alphas, or a grey level or colour made transparent
  bool interlaced;
};

const Png_Kind kKinds[] = {
    {"grey1", PNG_COLOR_TYPE_GRAY, 1, 0, false, false},
    {"grey2", PNG_COLOR_TYPE_GRAY, 2, 0, false, false},
    {"grey4", PNG_COLOR_TYPE_GRAY, 4, 0, false, false},
    {"grey8", PNG_COLOR_TYPE_GRAY, 8, 0, false, false},
    {"grey16", PNG_COLOR_TYPE_GRAY, 16, 0, false, false},
    {"grey1_transparent", PNG_COLOR_TYPE_GRAY, 1, 0, true, false},
    {"grey2_transparent", PNG_COLOR_TYPE_GRAY, 2, 0, true, false},
    {"grey4_transparent", PNG_COLOR_TYPE_GRAY, 4, 0, true, false},
    {"grey8_transparent", PNG_COLOR_TYPE_GRAY, 8, 0, true, false},
    {"grey16_transparent", PNG_COLOR_TYPE_GRAY, 16, 0, true, false},
    {"grey2_interlaced", PNG_COLOR_TYPE_GRAY, 2, 0, true, true},
    {"palette1", PNG_COLOR_TYPE_PALETTE, 1, 2, false, false},
    {"palette2", PNG_COLOR_TYPE_PALETTE, 2, 4, false, false},
    {"palette4", PNG_COLOR_TYPE_PALETTE, 4, 16, false, false},
    {"palette8", PNG_COLOR_TYPE_PALETTE, 8, 256, false, false},
    {"palette1_transparent", PNG_COLOR_TYPE_PALETTE, 1, 2, true, false},
    {"palette2_transparent", PNG_COLOR_TYPE_PALETTE, 2, 4, true, false},
    {"palette4_transparent", PNG_COLOR_TYPE_PALETTE, 4, 16, true, false},
    {"palette8_transparent", PNG_COLOR_TYPE_PALETTE, 8, 200, true, false},
    {"palette4_short", PNG_COLOR_TYPE_PALETTE, 4, 9, true, false},
    {"palette4_interlaced", PNG_COLOR_TYPE_PALETTE, 4, 16, true, true},
    {"grey_alpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, 0, false, false},
    {"grey_alpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, 0, false, false},
    {"rgb8", PNG_COLOR_TYPE_RGB, 8, 0, false, false},
    {"rgb16", PNG_COLOR_TYPE_RGB, 16, 0, false, false},
    {"rgb8_transparent", PNG_COLOR_TYPE_RGB, 8, 0, true, false},
    {"rgb16_transparent", PNG_COLOR_TYPE_RGB, 16, 0, true, false},
    {"rgb8_interlaced", PNG_COLOR_TYPE_RGB, 8, 0, false, true},
    {"rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, 0, false, false},
    {"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16, 0, false, false},
    {"rgba8_interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, 0, false, true},
};

void PrintTo(const Png_Kind& kind, std::ostream* out) { *out << kind.name; }

int channels_of(int colour_type) {
  switch (colour_type) {
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1;
  }
}

// The transparent sample of grey and RGB kinds. At 16 bits its high byte is met by samples that are
// not transparent too: only the whole sample decides.
constexpr unsigned kKeySample16 = 0x1234;
unsigned key_sample(const Png_Kind& kind) {
  return kind.bit_depth == 16 ? kKeySample16 : ((1u << kind.bit_depth) - 1) / 3;
}

// Writes a PNG of `kind` with samples drawn at random (the same each run), a fifth of the pixels
// the transparent sample and a fifth sharing its high byte; false when libpng refuses it.
bool write_kind(const std::filesystem::path& file, const Png_Kind& kind) {
  std::FILE* output = std::fopen(file.c_str(), "wb");
  if (output == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::mt19937 random(1234);
  const int channels = channels_of(kind.colour_type);
  const unsigned most = (1u << kind.bit_depth) - 1;
  const unsigned codes = kind.colour_type == PNG_COLOR_TYPE_PALETTE ? 1u << kind.bit_depth : most + 1;
  std::vector<std::vector<png_byte>> rows(kHeight);
  for (int32_t y = 0; y < kHeight; ++y) {
    std::vector<png_byte>& row = rows[y];
    row.assign((size_t(kWidth) * channels * kind.bit_depth + 7) / 8, 0);
    for (int32_t x = 0; x < kWidth; ++x) {
      const unsigned pick = random() % 5;
      for (int c = 0; c < channels; ++c) {
        unsigned sample = random() % codes;
        if (kind.transparency && (channels == 1 || channels == 3) && kind.colour_type != PNG_COLOR_TYPE_PALETTE) {
          if (pick == 0) sample = key_sample(kind);
          if (pick == 1 && kind.bit_depth == 16) sample = (kKeySample16 & 0xFF00) | (random() % 0xCB + 0x35);
        }
        const int64_t at = (int64_t{x} * channels + c) * kind.bit_depth;
        if (kind.bit_depth == 16) {
          row[at / 8] = static_cast<png_byte>(sample >> 8);
          row[at / 8 + 1] = static_cast<png_byte>(sample);
        } else {
          row[at / 8] |= static_cast<png_byte>(sample << (8 - kind.bit_depth - at % 8));
        }
      }
    }
  }
  std::vector<png_bytep> row_pointers;
  for (std::vector<png_byte>& row : rows) row_pointers.push_back(row.data());
  std::vector<png_color> palette(size_t(kind.palette_entries));
  for (png_color& entry : palette) {
    entry = png_color{static_cast<png_byte>(random()), static_cast<png_byte>(random()), static_cast<png_byte>(random())};
  }
  std::vector<png_byte> alphas(size_t(kind.palette_entries / 2 + 1));
  for (png_byte& alpha : alphas) alpha = static_cast<png_byte>(random());
  alphas[0] = 0;
  png_color_16 key{};
  key.gray = key.red = key.green = key.blue = static_cast<png_uint_16>(key_sample(kind));
  const bool written = [&] {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_init_io(png, output);
    // Codes past a short palette's end are what such a file holds.
    png_set_benign_errors(png, 1);
    png_set_check_for_invalid_index(png, 0);
    png_set_IHDR(png, info, kWidth, kHeight, kind.bit_depth, kind.colour_type,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), kind.palette_entries);
    if (kind.transparency && kind.colour_type == PNG_COLOR_TYPE_PALETTE) {
      png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
    } else if (kind.transparency) {
      png_set_tRNS(png, info, nullptr, 0, &key);
    }
    png_set_rows(png, info, row_pointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    return true;
  }();
  png_destroy_write_struct(&png, &info);
  return std::fclose(output) == 0 && written;
}

// The file's pixels as libpng decodes it when asked for 8-bit RGBA: every format expanded, 16-bit
// samples cut to their high byte, grey made RGB, an opaque alpha added where there is none; each
// pixel's bytes as a value with red lowest. Empty when libpng fails.
std::vector<uint32_t> reference_decode(const std::filesystem::path& file) {
  std::FILE* input = std::fopen(file.c_str(), "rb");
  if (input == nullptr) return {};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_byte> bytes(size_t(kWidth) * kHeight * 4);
  std::vector<png_bytep> rows;
  for (int32_t y = 0; y < kHeight; ++y) rows.push_back(bytes.data() + size_t(y) * kWidth * 4);
  const bool read = [&] {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_init_io(png, input);
    png_read_info(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(kWidth) * 4) return false;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return true;
  }();
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(input);
  if (!read) return {};
  std::vector<uint32_t> pixels;
  for (size_t i = 0; i < bytes.size(); i += 4) {
    pixels.push_back(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 | uint32_t{bytes[i + 3]} << 24);
  }
  return pixels;
}

class Png_Image_Kinds : public testing::TestWithParam<Png_Kind> {
 protected:
  void SetUp() override {
    file = layout.path(std::string(GetParam().name) + ".png");
    ASSERT_TRUE(write_kind(file, GetParam()));
    reference = reference_decode(file);
    ASSERT_EQ(reference.size(), size_t(kWidth) * kHeight);
    std::string error;
    std::optional<Png_Image> read = read_png(file, error);
    ASSERT_TRUE(read) << error;
    image = std::move(*read);
  }

  TempLayout layout;
  std::filesystem::path file;
  std::vector<uint32_t> reference;
  Png_Image image;
};

TEST_P(Png_Image_Kinds, EveryPixelIsThePlainDecodes) {
  EXPECT_EQ(image.width, kWidth);
  EXPECT_EQ(image.height, kHeight);
  EXPECT_EQ(all_pixels(image), reference);
}

// A colour file's rows hold the host's colours (blue, green, red, alpha), which the renderer is
// handed as they are; palette and grey files keep their compact forms.
TEST_P(Png_Image_Kinds, AColourFilesRowsAreTheHostsColours) {
  const int type = GetParam().colour_type;
  const bool colour = type == PNG_COLOR_TYPE_RGB || type == PNG_COLOR_TYPE_RGB_ALPHA;
  ASSERT_EQ(image.layout == Png_Image::Layout::bgra, colour);
  if (!colour) return;
  ASSERT_EQ(image.row_bytes, size_t(kWidth) * 4);
  for (size_t i = 0; i < reference.size(); ++i) {
    const uint32_t rgba = reference[i];
    const uint8_t host[4] = {uint8_t(rgba >> 16), uint8_t(rgba >> 8), uint8_t(rgba), uint8_t(rgba >> 24)};
    ASSERT_TRUE(std::equal(host, host + 4, image.rows.begin() + 4 * i)) << "pixel " << i;
  }
}

// Regions of each row from every column of the first two bytes' worth (every bit offset of 1-, 2-
// and 4-bit codes) and of the row's end, of lengths that end inside a byte and past several.
TEST_P(Png_Image_Kinds, ARegionOfARowIsThePlainDecodesPixels) {
  for (int32_t row = 0; row < kHeight; ++row) {
    for (int32_t column = 0; column < kWidth; ++column) {
      for (const int32_t count : {1, 2, 3, 5, 9, 17}) {
        if (column + count > kWidth) continue;
        std::vector<uint32_t> region(size_t(count) + 1, 0xDEADBEEF);
        image.rgba(row, column, count, region.data());
        const auto from = reference.begin() + row * kWidth + column;
        ASSERT_EQ(std::vector<uint32_t>(region.begin(), region.end() - 1), std::vector<uint32_t>(from, from + count))
            << "row " << row << ", columns " << column << " to " << column + count - 1;
        ASSERT_EQ(region.back(), 0xDEADBEEF) << "written past the region";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, Png_Image_Kinds, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<Png_Kind>& info) { return std::string(info.param.name); });

// The compact form takes no more than the file's own bits a pixel (whole bytes a row), whatever the
// 32-bit values it answers: a 1-bit image holds an eighth of a byte a pixel.
TEST(Png_Image_Size, AOneBitImageHoldsOneBitAPixel) {
  TempLayout layout;
  const std::filesystem::path file = layout.path("grey1.png");
  ASSERT_TRUE(write_kind(file, kKinds[0]));
  std::string error;
  const std::optional<Png_Image> image = read_png(file, error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->row_bytes, 5u);  // 37 bits
  EXPECT_EQ(image->rows.size(), 5u * kHeight);
}

// A palette file whose transparency chunk gives fewer alphas than the palette has entries: the
// entries past the chunk's last are opaque, the first of them too, and codes past the palette's
// end opaque black. A 4-bit file of 16 pixels, one of each code, over a palette of 6 entries.
TEST(Png_Image_Transparency, EntriesPastAShortTransparencyChunkAreOpaque) {
  const png_color palette[6] = {{200, 10, 20}, {30, 210, 40}, {50, 60, 220}, {250, 240, 5}, {7, 8, 9}, {100, 110, 120}};
  const png_byte alphas[6] = {0x00, 0x40, 0x80, 0xC0, 0x10, 0x00};
  TempLayout layout;
  for (const int chunk_entries : {1, 3, 5, 6}) {
    SCOPED_TRACE(std::to_string(chunk_entries) + " alphas");
    const std::filesystem::path file = layout.path("short.png");
    std::FILE* output = std::fopen(file.c_str(), "wb");
    ASSERT_NE(output, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_byte codes[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    png_bytep row = codes;
    const bool written = [&] {
      if (setjmp(png_jmpbuf(png)) != 0) return false;
      png_init_io(png, output);
      png_set_benign_errors(png, 1);
      png_set_check_for_invalid_index(png, 0);
      png_set_IHDR(png, info, 16, 1, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                   PNG_FILTER_TYPE_DEFAULT);
      png_set_PLTE(png, info, palette, 6);
      png_set_tRNS(png, info, alphas, chunk_entries, nullptr);
      png_set_rows(png, info, &row);
      png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
      return true;
    }();
    png_destroy_write_struct(&png, &info);
    ASSERT_TRUE(std::fclose(output) == 0 && written);
    std::string error;
    const std::optional<Png_Image> image = read_png(file, error);
    ASSERT_TRUE(image) << error;
    for (int32_t code = 0; code < 16; ++code) {
      const uint32_t expected = code >= 6                ? png_rgba(0, 0, 0, 0xFF)
                                : code < chunk_entries ? png_rgba(palette[code].red, palette[code].green,
                                                                  palette[code].blue, alphas[code])
                                                       : png_rgba(palette[code].red, palette[code].green,
                                                                  palette[code].blue, 0xFF);
      EXPECT_EQ(pixel_at(*image, code, 0), expected) << "code " << code;
    }
  }
}

}  // namespace

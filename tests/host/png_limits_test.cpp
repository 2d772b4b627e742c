// The sizes a PNG file may claim: at most 16384 pixels a side and 2^26 in all, and no more pixel
// data than the file's bytes can hold however well compressed (deflate expands a byte to at most
// 1032), every channel of every pixel counted. Images at the limits are read; a claim past them is
// refused from the header, with the file and the reason named.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "host/png_image.h"
#include "host/test_support/temp_layout.h"
#include "png_header.h"
#include "png_pixels.h"

namespace {

// The pixel that write_png writes at (x, y) of the images at the limits.
uint32_t written_at(int32_t x, int32_t y) { return png_rgba(x % 251, y % 253, (x + y) % 7, 0xFF); }

TEST(PngLimits, ImagesOfSixteenThousandThreeHundredAndEightyFourPixelsASideAreRead) {
  TempLayout layout;
  for (const auto& [width, height] : {std::pair{1, 16384}, std::pair{16384, 1}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    const std::filesystem::path file = layout.path("side.png");
    std::string error;
    ASSERT_TRUE(write_png(
        file, width, height,
        [width = width](int32_t y, uint8_t* pixels) {
          for (int32_t x = 0; x < width; ++x) {
            const uint32_t pixel = written_at(x, y);
            pixels[3 * x] = static_cast<uint8_t>(pixel);
            pixels[3 * x + 1] = static_cast<uint8_t>(pixel >> 8);
            pixels[3 * x + 2] = static_cast<uint8_t>(pixel >> 16);
          }
        },
        error))
        << error;
    const std::optional<Png_Image> image = read_png(file, error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, width);
    EXPECT_EQ(image->height, height);
    EXPECT_EQ(pixel_at(*image, 0, 0), written_at(0, 0));
    EXPECT_EQ(pixel_at(*image, width - 1, height - 1), written_at(width - 1, height - 1));
    EXPECT_EQ(pixel_at(*image, width / 2, height / 2), written_at(width / 2, height / 2));
  }
}

struct Claim {
  uint32_t width, height;
  uint8_t bit_depth, colour_type;  // colour type 0 grey, 2 RGB, 4 grey and alpha, 6 RGBA
  const char* problem;
};

// Headers in files of 200 bytes, which hold at most 206,400 bytes of pixels. The claims past the
// file's bytes would fit them if a pixel were one channel.
const Claim kRefused[] = {
    {16385, 1, 8, 0, "the image is 16385 pixels wide; at most 16384"},
    {1, 16385, 8, 0, "the image is 16385 pixels high; at most 16384"},
    {16384, 4097, 1, 0, "the image is 16384 x 4097 pixels; at most 67108864 in all"},
    {256, 256, 8, 6, "the image is 256 x 256 pixels, more than the file's 200 bytes can hold"},
    {256, 128, 16, 6, "the image is 256 x 128 pixels, more than the file's 200 bytes can hold"},
    {256, 300, 8, 2, "the image is 256 x 300 pixels, more than the file's 200 bytes can hold"},
    {512, 256, 8, 4, "the image is 512 x 256 pixels, more than the file's 200 bytes can hold"},
    {1652, 1000, 1, 0, "the image is 1652 x 1000 pixels, more than the file's 200 bytes can hold"},
    {201, 257, 8, 6, "the image is 201 x 257 pixels, more than the file's 200 bytes can hold"},
};

TEST(PngLimits, AClaimPastTheLimitsOrTheFilesBytesIsRefusedFromTheHeader) {
  TempLayout layout;
  for (const Claim& claim : kRefused) {
    const std::filesystem::path file =
        layout.write_bytes("claim.png", png_with_header(claim.width, claim.height, claim.bit_depth, claim.colour_type, 200));
    std::string error;
    EXPECT_FALSE(read_png(file, error));
    EXPECT_EQ(error, file.string() + ": " + claim.problem);
  }
}

// Claims that the file's bytes can just hold pass the check of the header: the file is refused for
// its broken data instead.
TEST(PngLimits, AClaimTheFilesBytesCanHoldIsNotRefusedForItsSize) {
  TempLayout layout;
  const Claim fits[] = {{200, 258, 8, 6, ""}, {1651, 1000, 1, 0, ""}, {430, 160, 8, 2, ""}};
  for (const Claim& claim : fits) {
    SCOPED_TRACE(std::to_string(claim.width) + " x " + std::to_string(claim.height));
    const std::filesystem::path file =
        layout.write_bytes("claim.png", png_with_header(claim.width, claim.height, claim.bit_depth, claim.colour_type, 200));
    std::string error;
    EXPECT_FALSE(read_png(file, error));
    EXPECT_EQ(error.rfind(file.string() + ": ", 0), 0u) << error;
    EXPECT_EQ(error.find("can hold"), std::string::npos) << error;
  }
}

}  // namespace

// Reading and writing PNG files for the host program: images a drawing places on a page, and the
// preview of a printed page.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// An image read from a PNG file: `width` by `height` pixels, row 0 the top, each a 32-bit value
// with red in the lowest byte, then green, blue and alpha (0 fully transparent, 255 opaque).
struct Png_Image {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;
};

// Limits on what read_png accepts, so that a file cannot make the host allocate without bound.
constexpr int32_t kPngMaxSide = 16384;
constexpr int64_t kPngMaxPixels = int64_t{1} << 26;  // 64 Mi pixels, 256 MiB as 32-bit values

// Reads any PNG that libpng reads (grey, palette, RGB, with or without alpha, 1 to 16 bits; 16-bit
// samples keep their high byte) as 8-bit RGBA. None, with `error` set to what is wrong ("not a PNG
// file", "the image is 20000 pixels wide; at most 16384"...), when the file cannot be opened or
// read or the image is empty or over the limits above.
std::optional<Png_Image> read_png(const std::filesystem::path& file, std::string& error);

// Writes an 8-bit RGB PNG of `width` by `height` pixels whose rows `row(y, pixels)` fills top
// first: `pixels` holds 3 * width bytes, red, green, blue per pixel. False, with `error` set, when
// the file cannot be written or a side is not from 1 to 2^31 - 1.
bool write_png(const std::filesystem::path& file, int32_t width, int32_t height,
               const std::function<void(int32_t y, uint8_t* pixels)>& row, std::string& error);

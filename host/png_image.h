// Reading and writing PNG files for the host program: images a drawing places on a page, and the
// preview of a printed page.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/same_file.h"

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

// A PNG file read in two steps, so that the caller can look at the file and the image's size
// before any pixel is allocated: open reads the header, decode the pixels.
class Png_Reader {
 public:
  Png_Reader();
  ~Png_Reader();
  Png_Reader(const Png_Reader&) = delete;
  Png_Reader& operator=(const Png_Reader&) = delete;

  // Opens `file`, a regular file only (a pipe or device could block or never end), and reads its
  // header. False, with `error` set to what is wrong ("cannot open FILE", "FILE is not a PNG
  // file", "FILE: the image is 20000 pixels wide; at most 16384"...), when the file cannot be
  // opened, is no regular file or no PNG, or its image is empty, over the limits above or larger
  // than the file's bytes can hold compressed.
  bool open(const std::filesystem::path& file, std::string& error);
  // The file that open opened and the size of its image.
  const File_Identity& identity() const;
  int32_t width() const;
  int32_t height() const;
  // Decodes the image of a file that open took, as 8-bit RGBA (16-bit samples keep their high
  // byte). None, with `error` naming the file, when its data is broken or cut short.
  std::optional<Png_Image> decode(std::string& error);

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

// Reads any PNG that libpng reads (grey, palette, RGB, with or without alpha, 1 to 16 bits) as
// 8-bit RGBA: open, then decode.
std::optional<Png_Image> read_png(const std::filesystem::path& file, std::string& error);

// Writes an 8-bit RGB PNG of `width` by `height` pixels whose rows `row(y, pixels)` fills top
// first: `pixels` holds 3 * width bytes, red, green, blue per pixel. False, with `error` set, when
// the file cannot be written or a side is not from 1 to 2^31 - 1.
bool write_png(const std::filesystem::path& file, int32_t width, int32_t height,
               const std::function<void(int32_t y, uint8_t* pixels)>& row, std::string& error);
// The same into the open stream `output`, which `file` names in messages; the caller closes it.
bool write_png(std::FILE* output, const std::filesystem::path& file, int32_t width, int32_t height,
               const std::function<void(int32_t y, uint8_t* pixels)>& row, std::string& error);

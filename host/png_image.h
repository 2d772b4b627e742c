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

#include "host/large_buffer.h"
#include "host/same_file.h"

// An image read from a PNG file: `width` by `height` pixels, row 0 the top. Palette and grey images
// are held in the compact form their pixels come in, so that a large one that little of lands costs
// its own bytes, not 32 bits a pixel; colour images as the host holds colours, blue first with
// alpha, so that the renderer can be handed their rows as they are. 32-bit values (red in the lowest
// byte, then green, blue and alpha: 0 fully transparent, 255 opaque) are made only for the pixels
// asked for, by `rgba`.
struct Png_Image {
  // How `rows` hold a pixel.
  enum class Layout {
    codes,       // 1, 2, 4 or 8 bits (`code_bits`), packed from each byte's highest bit down: an index into `colours`
    grey_alpha,  // 2 bytes: grey, alpha
    bgra,        // 4 bytes: blue, green, red, alpha
  };

  int32_t width = 0;
  int32_t height = 0;
  Layout layout = Layout::bgra;
  int code_bits = 8;             // codes: bits a pixel
  std::vector<uint32_t> colours;  // codes: the 32-bit value of every code, 2^code_bits of them
  size_t row_bytes = 0;          // from one row to the next in `rows`
  Large_Buffer<uint8_t> rows;    // height * row_bytes

  // The 32-bit values of the `count` pixels of row `row` from column `column` on, into `out`; the
  // pixels must lie in the image. They are what a decode of the file to 8-bit RGBA gives.
  void rgba(int32_t row, int32_t column, int32_t count, uint32_t* out) const;

  // An image held as 8-bit BGRA, of `width` x `height` 32-bit values as `rgba` answers them, row 0
  // first: an image made in memory rather than read.
  static Png_Image of_rgba(int32_t width, int32_t height, const std::vector<uint32_t>& pixels);
};

// The 32-bit value of a pixel of 8-bit red, green, blue and alpha, as Png_Image::rgba answers it.
constexpr uint32_t png_rgba(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha) {
  return red | green << 8 | blue << 16 | alpha << 24;
}

// Limits on what read_png accepts, so that a file cannot make the host allocate without bound.
constexpr int32_t kPngMaxSide = 16384;
constexpr int64_t kPngMaxPixels = int64_t{1} << 26;  // 64 Mi pixels, at most 256 MiB held

// A PNG file read in two steps, so that the caller can look at the file and the image's size
// before any pixel is allocated: open reads the header, decode the pixels.
class Png_Reader {
 public:
  Png_Reader();
  ~Png_Reader();
  Png_Reader(const Png_Reader&) = delete;
  Png_Reader& operator=(const Png_Reader&) = delete;

  // Opens `file`, a regular file only (a pipe or device could block or never end), and reads its
  // header; chunks that do not change the pixels (texts, colour profiles...) are skipped, not
  // inflated. False, with `error` set to what is wrong ("cannot open FILE", "FILE is not a PNG
  // file", "FILE: the image is 20000 pixels wide; at most 16384"...), when the file cannot be
  // opened, is no regular file or no PNG, or its image is empty, over the limits above or larger
  // than the file's bytes can hold compressed.
  bool open(const std::filesystem::path& file, std::string& error);
  // The file that open opened and the size of its image.
  const File_Identity& identity() const;
  int32_t width() const;
  int32_t height() const;
  // Decodes the image of a file that open took into its compact form: palette and grey images of
  // up to 8 bits as codes, the others as 8-bit grey+alpha, RGB or RGBA (16-bit samples keep their
  // high byte; a transparent colour of a 16-bit grey or of an RGB image becomes alpha). The file is
  // read up to the end of the chunk holding the image's last row and no further, so that decoding
  // costs what the pixels do: image data that goes on past that row is not inflated (that chunk's
  // rest is read raw, for its CRC), and the chunks after it are not read. None, with `error` naming
  // the file, when its data is broken, the chunk holding the last row is damaged, or the file is
  // cut short before that chunk's end.
  std::optional<Png_Image> decode(std::string& error);

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

// Reads any PNG that libpng reads (grey, palette, RGB, with or without alpha, 1 to 16 bits): open,
// then decode.
std::optional<Png_Image> read_png(const std::filesystem::path& file, std::string& error);

// Writes an 8-bit RGB PNG of `width` by `height` pixels whose rows `row(y, pixels)` fills top
// first: `pixels` holds 3 * width bytes, red, green, blue per pixel. False, with `error` set, when
// the file cannot be written or a side is not from 1 to 2^31 - 1.
bool write_png(const std::filesystem::path& file, int32_t width, int32_t height,
               const std::function<void(int32_t y, uint8_t* pixels)>& row, std::string& error);
// The same into the open stream `output`, which `file` names in messages; the caller closes it.
bool write_png(std::FILE* output, const std::filesystem::path& file, int32_t width, int32_t height,
               const std::function<void(int32_t y, uint8_t* pixels)>& row, std::string& error);

// PNG reading and writing over libpng, with its errors turned into texts instead of jumps.
#include "host/png_image.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <memory>

namespace {

struct File_Closer {
  void operator()(std::FILE* file) const {
    if (file != nullptr) std::fclose(file);
  }
};
using File = std::unique_ptr<std::FILE, File_Closer>;

// libpng reports an error by calling this and expects it not to return: the text is kept for the
// caller and control goes back to the setjmp of the call that failed.
void on_png_error(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  if (error != nullptr) *error = message != nullptr ? message : "libpng failed";
  png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

}  // namespace

std::optional<Png_Image> read_png(const std::filesystem::path& file, std::string& error) {
  File input(std::fopen(file.c_str(), "rb"));
  if (input == nullptr) {
    error = "cannot open " + file.string();
    return std::nullopt;
  }
  png_byte signature[8] = {};
  if (std::fread(signature, 1, sizeof signature, input.get()) != sizeof signature ||
      png_sig_cmp(signature, 0, sizeof signature) != 0) {
    error = file.string() + " is not a PNG file";
    return std::nullopt;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, on_png_error, on_png_warning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "no memory to read " + file.string();
    return std::nullopt;
  }
  // What is filled after setjmp lives on the heap behind a pointer that does not change after it, so
  // that a jump back finds it intact.
  struct Buffers {
    Png_Image image;
    std::vector<png_bytep> rows;
  };
  const auto buffers = std::make_unique<Buffers>();
  Png_Image* const image = &buffers->image;
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = file.string() + ": " + error;
    return std::nullopt;
  }
  png_init_io(png, input.get());
  png_set_sig_bytes(png, sizeof signature);
  png_set_user_limits(png, kPngMaxSide, kPngMaxSide);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (width == 0 || height == 0 || width > kPngMaxSide || height > kPngMaxSide ||
      int64_t{width} * height > kPngMaxPixels) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = file.string() + ": the image is " + std::to_string(width) + " x " + std::to_string(height) +
            " pixels; at most " + std::to_string(kPngMaxSide) + " a side and " + std::to_string(kPngMaxPixels) +
            " in all";
    return std::nullopt;
  }
  // Every format becomes 8-bit red, green, blue, alpha.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != size_t{width} * 4) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = file.string() + ": unsupported pixel format";
    return std::nullopt;
  }
  image->width = static_cast<int32_t>(width);
  image->height = static_cast<int32_t>(height);
  image->pixels.assign(size_t{width} * height, 0);
  buffers->rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) {
    buffers->rows[y] = reinterpret_cast<png_bytep>(&image->pixels[size_t{y} * width]);
  }
  png_read_image(png, buffers->rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  // The bytes in memory are red, green, blue, alpha: as a little-endian value, red is the lowest.
  if constexpr (std::endian::native == std::endian::big) {
    for (uint32_t& pixel : image->pixels) pixel = __builtin_bswap32(pixel);
  }
  return std::move(*image);
}

bool write_png(const std::filesystem::path& file, int32_t width, int32_t height,
               const std::function<void(int32_t y, uint8_t* pixels)>& row, std::string& error) {
  if (width < 1 || height < 1) {
    error = "a preview needs at least one pixel";
    return false;
  }
  File output(std::fopen(file.c_str(), "wb"));
  if (output == nullptr) {
    error = "cannot write " + file.string();
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, on_png_error, on_png_warning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    error = "no memory to write " + file.string();
    return false;
  }
  auto pixels = std::make_unique<std::vector<uint8_t>>(size_t(width) * 3);
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    error = file.string() + ": " + error;
    return false;
  }
  png_init_io(png, output.get());
  // Pages are mostly white: the fastest compression already shrinks them well.
  png_set_compression_level(png, 1);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int32_t y = 0; y < height; ++y) {
    row(y, pixels->data());
    png_write_row(png, pixels->data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fflush(output.get()) != 0 || std::ferror(output.get()) != 0) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

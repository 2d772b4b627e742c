// PNG reading and writing over libpng, with its errors turned into texts instead of jumps.
#include "host/png_image.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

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

// The file as libpng reads it. Once the image's last row is in, libpng reads nothing more: what
// follows it, image data that goes on or other chunks, may be far longer than the pixels need (a few
// megabytes can inflate to gigabytes) and is not inflated (past the rest of the block of image data
// libpng has read, 8 KiB at most). libpng checks a chunk's CRC once it has read the chunk whole, so
// the chunk it stops in is then read to its CRC here, raw, and checked; the chunks after it are
// not read.
struct Png_Input {
  File file;
  int64_t rows_left = -1;  // rows libpng has still to hand over while the pixels are decoded
  // Where libpng's reads stand in the chunks, each a 4-byte length, a 4-byte type, the data and a
  // 4-byte CRC of type and data: the current chunk's start, and its length and type as far as read.
  int64_t bytes_read = 8;  // libpng starts past the signature
  int64_t chunk_start = 8;
  png_byte head[8] = {};
};

// What the decode's setjmp answers when the image's last row is in.
constexpr int kLastRowIn = 2;

// Follows the chunks that the `length` bytes just read into `data` pass through.
void follow_chunks(Png_Input& input, const png_byte* data, size_t length) {
  const int64_t end = input.bytes_read + static_cast<int64_t>(length);
  for (;;) {
    const int64_t head_end = input.chunk_start + 8;
    for (int64_t at = std::max(input.bytes_read, input.chunk_start); at < std::min(end, head_end); ++at) {
      input.head[at - input.chunk_start] = data[at - input.bytes_read];
    }
    if (end < head_end) break;
    const int64_t next = head_end + png_get_uint_32(input.head) + 4;
    if (end < next) break;
    input.chunk_start = next;
  }
  input.bytes_read = end;
}

// Reads the chunk that libpng stopped in from its type to its CRC again, raw, in blocks (none of it
// is inflated), and refuses the file when the CRC does not match. Reading back keeps the chunks
// libpng reads whole, most of a file, from being checked twice. Nothing is read when libpng
// stopped between chunks.
void check_chunk_stopped_in(png_structp png, Png_Input& input) {
  if (input.bytes_read < input.chunk_start + 8) return;
  std::FILE* const file = input.file.get();
  png_byte block[1 << 16];  // large, so that a long chunk costs few reads
  const auto read_block = [&](size_t size) {
    if (std::fread(block, 1, size, file) != size) {
      png_error(png, "the file ends before the chunk holding the image's last row does");
    }
  };
  if (fseeko(file, input.chunk_start + 4, SEEK_SET) != 0) png_error(png, "the file cannot be read again");
  uLong crc = crc32(0, nullptr, 0);
  for (size_t left = 4 + size_t{png_get_uint_32(input.head)}, size = 0; left > 0; left -= size) {
    size = std::min(left, sizeof block);
    read_block(size);
    crc = crc32(crc, block, static_cast<uInt>(size));
  }
  read_block(4);
  if (png_get_uint_32(block) != crc) {
    png_error(png, "the chunk holding the image's last row is damaged: its CRC does not match");
  }
}

void read_input(png_structp png, png_bytep data, size_t length) {
  auto& input = *static_cast<Png_Input*>(png_get_io_ptr(png));
  if (input.rows_left == 0) {
    check_chunk_stopped_in(png, input);
    png_longjmp(png, kLastRowIn);
  }
  if (std::fread(data, 1, length, input.file.get()) != length) png_error(png, "the file ends before its image does");
  follow_chunks(input, data, length);
}

// Called by libpng for every row it hands over, of every interlace pass, once the row's data is
// inflated.
void count_row(png_structp png, png_row_infop, png_bytep) { --static_cast<Png_Input*>(png_get_io_ptr(png))->rows_left; }

// The rows libpng hands over for an image of `width` x `height` pixels: its rows, or the rows of
// every interlace pass that holds pixels.
int64_t rows_handed_over(png_uint_32 width, png_uint_32 height, bool interlaced) {
  if (!interlaced) return height;
  int64_t rows = 0;
  for (int pass = 0; pass < 7; ++pass) {
    if (PNG_PASS_COLS(width, pass) != 0) rows += PNG_PASS_ROWS(height, pass);
  }
  return rows;
}

// The most that deflate, the compression of a PNG's image data, expands: one compressed byte holds
// at most four 258-byte runs of 2 bits each.
constexpr int64_t kDeflateMaxExpansion = 1032;

// What keeps an image of `width` x `height` pixels of `pixel_bits` bits each in a file of
// `file_bytes` bytes from being read; empty when nothing does. Its data, every pixel's bits once
// however it is filtered or interlaced, must fit the file's bytes expanded as far as deflate goes.
std::string size_problem(png_uint_32 width, png_uint_32 height, int64_t pixel_bits, int64_t file_bytes) {
  const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
  if (width == 0 || height == 0) return "the image is " + size;
  if (width > kPngMaxSide) {
    return "the image is " + std::to_string(width) + " pixels wide; at most " + std::to_string(kPngMaxSide);
  }
  if (height > kPngMaxSide) {
    return "the image is " + std::to_string(height) + " pixels high; at most " + std::to_string(kPngMaxSide);
  }
  const int64_t pixels = int64_t{width} * height;
  if (pixels > kPngMaxPixels) return "the image is " + size + "; at most " + std::to_string(kPngMaxPixels) + " in all";
  if (pixels * pixel_bits / 8 > kDeflateMaxExpansion * file_bytes) {
    return "the image is " + size + ", more than the file's " + std::to_string(file_bytes) + " bytes can hold";
  }
  return {};
}

// Sets `image`'s layout for the rows libpng gives after its transformations, with the colours of
// codes as an expansion to 8-bit RGBA gives them: a palette entry with its alpha from the
// transparency chunk (opaque past its end, black past the palette's end), a grey level scaled to
// 0..255 and transparent when it is the transparent level. False for rows of any other shape.
bool set_layout(png_structp png, png_infop info, Png_Image& image) {
  const png_byte type = png_get_color_type(png, info);
  const int bits = png_get_bit_depth(png, info);
  if (type == PNG_COLOR_TYPE_PALETTE || type == PNG_COLOR_TYPE_GRAY) {
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8) return false;
    image.layout = Png_Image::Layout::codes;
    image.code_bits = bits;
    const int codes = 1 << bits;
    png_bytep alphas = nullptr;
    int alpha_count = 0;
    png_color_16p transparent = nullptr;
    const bool has_transparency = png_get_tRNS(png, info, &alphas, &alpha_count, &transparent) != 0;
    image.colours.resize(size_t(codes));
    if (type == PNG_COLOR_TYPE_PALETTE) {
      png_colorp palette = nullptr;
      int entries = 0;
      png_get_PLTE(png, info, &palette, &entries);
      // The transparency chunk's alphas, of its entries only.
      const std::vector<png_byte> chunk_alphas =
          has_transparency ? std::vector<png_byte>(alphas, alphas + alpha_count) : std::vector<png_byte>();
      for (int code = 0; code < codes; ++code) {
        const png_byte alpha = size_t(code) < chunk_alphas.size() ? chunk_alphas[size_t(code)] : 0xFF;
        const png_color entry = code < entries ? palette[code] : png_color{0, 0, 0};
        image.colours[code] = png_rgba(entry.red, entry.green, entry.blue, alpha);
      }
    } else {
      const int most = codes - 1;
      const int transparent_level = has_transparency && transparent != nullptr ? transparent->gray & most : -1;
      for (int code = 0; code < codes; ++code) {
        const uint32_t level = static_cast<uint32_t>(code * 255 / most);
        image.colours[code] = png_rgba(level, level, level, code == transparent_level ? 0 : 0xFF);
      }
    }
    return true;
  }
  if (bits != 8) return false;
  if (type == PNG_COLOR_TYPE_GRAY_ALPHA) image.layout = Png_Image::Layout::grey_alpha;
  else if (type == PNG_COLOR_TYPE_RGB_ALPHA) image.layout = Png_Image::Layout::bgra;
  else return false;
  return true;
}

// Whether an image of `width` x `height` pixels can be written; `error` set when not.
bool png_size_allowed(int32_t width, int32_t height, std::string& error) {
  if (width >= 1 && height >= 1) return true;
  error = "a preview needs at least one pixel";
  return false;
}

}  // namespace

struct Png_Reader::State {
  std::filesystem::path file;
  Png_Input input;
  File_Identity identity;
  png_structp png = nullptr;
  png_infop info = nullptr;
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  bool header_read = false;
  std::string message;  // libpng's error
  ~State() { png_destroy_read_struct(&png, &info, nullptr); }
};

Png_Reader::Png_Reader() : m_state(new State) {}

Png_Reader::~Png_Reader() = default;

const File_Identity& Png_Reader::identity() const { return m_state->identity; }

int32_t Png_Reader::width() const { return static_cast<int32_t>(m_state->width); }

int32_t Png_Reader::height() const { return static_cast<int32_t>(m_state->height); }

bool Png_Reader::open(const std::filesystem::path& file, std::string& error) {
  State& s = *m_state;
  s.file = file;
  // Opened without waiting, so that a pipe without a writer is refused rather than waited for.
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) {
    error = "cannot open " + file.string();
    return false;
  }
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    error = file.string() + " is no regular file";
    return false;
  }
  s.input.file.reset(fdopen(descriptor, "rb"));
  if (s.input.file == nullptr) {
    close(descriptor);
    error = "cannot open " + file.string();
    return false;
  }
  s.identity = File_Identity{static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)};
  png_byte signature[8] = {};
  if (std::fread(signature, 1, sizeof signature, s.input.file.get()) != sizeof signature ||
      png_sig_cmp(signature, 0, sizeof signature) != 0) {
    error = file.string() + " is not a PNG file";
    return false;
  }
  s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s.message, on_png_error, on_png_warning);
  s.info = s.png != nullptr ? png_create_info_struct(s.png) : nullptr;
  if (s.info == nullptr) {
    error = "no memory to read " + file.string();
    return false;
  }
  if (setjmp(png_jmpbuf(s.png)) != 0) {
    error = file.string() + ": " + s.message;
    return false;
  }
  png_set_read_fn(s.png, &s.input, read_input);
  png_set_sig_bytes(s.png, sizeof signature);
  // libpng takes any size the format allows; the limits are checked below, with their own message.
  png_set_user_limits(s.png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
  // Chunks that do not change the pixels (texts, colour profiles...) are skipped unread: a
  // compressed one could inflate to far more than the image.
  png_set_keep_unknown_chunks(s.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_read_info(s.png, s.info);
  s.width = png_get_image_width(s.png, s.info);
  s.height = png_get_image_height(s.png, s.info);
  const int64_t pixel_bits = int64_t{png_get_bit_depth(s.png, s.info)} * png_get_channels(s.png, s.info);
  const std::string problem = size_problem(s.width, s.height, pixel_bits, static_cast<int64_t>(status.st_size));
  if (!problem.empty()) {
    error = file.string() + ": " + problem;
    return false;
  }
  s.header_read = true;
  return true;
}

std::optional<Png_Image> Png_Reader::decode(std::string& error) {
  State& s = *m_state;
  if (!s.header_read) {
    error = "no PNG header was read";
    return std::nullopt;
  }
  s.header_read = false;  // libpng reads a file's pixels once
  // What is filled after setjmp lives on the heap behind a pointer that does not change after it, so
  // that a jump back finds it intact.
  struct Buffers {
    Png_Image image;
    std::vector<png_bytep> rows;
  };
  const auto buffers = std::make_unique<Buffers>();
  Png_Image* const image = &buffers->image;
  switch (setjmp(png_jmpbuf(s.png))) {
    case 0:
      break;
    case kLastRowIn:
      return std::move(*image);
    default:
      error = s.file.string() + ": " + s.message;
      return std::nullopt;
  }
  // 16-bit samples keep their high byte. A transparent colour becomes alpha where it is compared
  // in 16 bits or is a colour of three samples; grey levels and palette entries of up to 8 bits
  // stay codes, their transparency kept in the codes' colours.
  const png_byte file_type = png_get_color_type(s.png, s.info);
  const bool file_transparent = png_get_valid(s.png, s.info, PNG_INFO_tRNS) != 0;
  if (png_get_bit_depth(s.png, s.info) == 16) png_set_strip_16(s.png);
  if (file_transparent && (file_type == PNG_COLOR_TYPE_RGB || png_get_bit_depth(s.png, s.info) == 16)) {
    png_set_tRNS_to_alpha(s.png);
  }
  // Colours come blue first with alpha, as the host holds them, so that the renderer can be handed
  // their rows as they are.
  if (file_type == PNG_COLOR_TYPE_RGB) png_set_add_alpha(s.png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(s.png);
  png_set_interlace_handling(s.png);
  png_set_read_user_transform_fn(s.png, count_row);
  png_read_update_info(s.png, s.info);
  // Rows of the layout's bits a pixel, whole bytes, are what Png_Image::rgba reads.
  const size_t row_bits = size_t{s.width} * png_get_channels(s.png, s.info) * png_get_bit_depth(s.png, s.info);
  if (!set_layout(s.png, s.info, *image) || png_get_rowbytes(s.png, s.info) != (row_bits + 7) / 8) {
    error = s.file.string() + ": unsupported pixel format";
    return std::nullopt;
  }
  image->width = static_cast<int32_t>(s.width);
  image->height = static_cast<int32_t>(s.height);
  image->row_bytes = png_get_rowbytes(s.png, s.info);
  // libpng writes every pixel of every row, over the interlace passes.
  image->rows = Large_Buffer<uint8_t>(image->row_bytes * s.height);
  buffers->rows.resize(s.height);
  for (png_uint_32 y = 0; y < s.height; ++y) buffers->rows[y] = image->rows.data() + size_t{y} * image->row_bytes;
  s.input.rows_left = rows_handed_over(s.width, s.height, png_get_interlace_type(s.png, s.info) != PNG_INTERLACE_NONE);
  // Ends here, or at the first read after the last row is in.
  png_read_image(s.png, buffers->rows.data());
  return std::move(*image);
}

std::optional<Png_Image> read_png(const std::filesystem::path& file, std::string& error) {
  Png_Reader reader;
  if (!reader.open(file, error)) return std::nullopt;
  return reader.decode(error);
}

bool write_png(const std::filesystem::path& file, int32_t width, int32_t height,
               const std::function<void(int32_t y, uint8_t* pixels)>& row, std::string& error) {
  // Nothing is made for an image that cannot be written.
  if (!png_size_allowed(width, height, error)) return false;
  File output(std::fopen(file.c_str(), "wb"));
  if (output == nullptr) {
    error = "cannot write " + file.string();
    return false;
  }
  return write_png(output.get(), file, width, height, row, error);
}

bool write_png(std::FILE* output, const std::filesystem::path& file, int32_t width, int32_t height,
               const std::function<void(int32_t y, uint8_t* pixels)>& row, std::string& error) {
  if (!png_size_allowed(width, height, error)) return false;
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
  png_init_io(png, output);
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
  if (std::fflush(output) != 0 || std::ferror(output) != 0) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

// A PNG file is read as far as its image's last row and no further, so that decoding costs what its
// pixels do however long the file goes on: image data past the last row, chunks after the image
// data and texts before it are never inflated. The chunk holding the last row is read to its end,
// raw, for its CRC; chunks after it are not read. Each file here is cut short in a chunk after the
// one holding its last row, where reading on would fail; interlaced files end with the last row of
// their last pass.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "host/png_image.h"
#include "host/test_support/temp_layout.h"
#include "png_header.h"
#include "png_pixels.h"

namespace {

using Bytes = std::vector<unsigned char>;
using png_header_detail::put_chunk;
using png_header_detail::put_u32;

// Pixel (x, y) of the test images, 8-bit red, green, blue, alpha.
std::array<unsigned char, 4> sample(int32_t x, int32_t y) {
  return {static_cast<unsigned char>(x * 29 + y * 7), static_cast<unsigned char>(x * 3 + y * 31),
          static_cast<unsigned char>((x ^ y) * 17), static_cast<unsigned char>(255 - x - y)};
}

std::vector<uint32_t> expected_pixels(int32_t width, int32_t height) {
  std::vector<uint32_t> pixels;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const auto s = sample(x, y);
      pixels.push_back(s[0] | s[1] << 8 | s[2] << 16 | uint32_t{s[3]} << 24);
    }
  }
  return pixels;
}

// The image data of an RGBA image before compression: each row a filter byte (none) and its
// pixels; interlaced, the rows of each of the seven passes that holds pixels, pass by pass.
Bytes raw_rows(int32_t width, int32_t height, bool interlaced) {
  struct Pass {
    int32_t x0, y0, dx, dy;
  };
  const std::vector<Pass> passes =
      interlaced ? std::vector<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2},
                                     {0, 1, 1, 2}}
                 : std::vector<Pass>{{0, 0, 1, 1}};
  Bytes raw;
  for (const Pass& pass : passes) {
    if (pass.x0 >= width) continue;
    for (int32_t y = pass.y0; y < height; y += pass.dy) {
      raw.push_back(0);
      for (int32_t x = pass.x0; x < width; x += pass.dx) {
        const auto s = sample(x, y);
        raw.insert(raw.end(), s.begin(), s.end());
      }
    }
  }
  return raw;
}

// `raw` as a zlib stream compressed at `level`: ended, or flushed to a byte boundary with more of the
// stream to come.
Bytes zlib_stream(const Bytes& raw, bool ended, int level = Z_BEST_COMPRESSION) {
  z_stream z{};
  EXPECT_EQ(deflateInit(&z, level), Z_OK);
  Bytes out(deflateBound(&z, raw.size()) + 64);
  z.next_in = const_cast<unsigned char*>(raw.data());
  z.avail_in = static_cast<uInt>(raw.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&z, ended ? Z_FINISH : Z_FULL_FLUSH), ended ? Z_STREAM_END : Z_OK);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// Deflate's stored blocks, not the last, holding `bytes` bytes of noise: more image data.
Bytes stored_blocks(size_t bytes) {
  Bytes out;
  uint32_t noise = 12345;
  while (bytes > 0) {
    const auto length = static_cast<uint16_t>(std::min<size_t>(bytes, 65535));
    out.insert(out.end(), {0, static_cast<unsigned char>(length), static_cast<unsigned char>(length >> 8),
                           static_cast<unsigned char>(~length), static_cast<unsigned char>(~length >> 8)});
    for (uint16_t i = 0; i < length; ++i) out.push_back(static_cast<unsigned char>((noise = noise * 1103515245 + 12345) >> 16));
    bytes -= length;
  }
  return out;
}

// Image data that goes on past the last row in its chunk: 16 KiB of noise, past the 8 KiB that
// libpng reads and inflates at a time, then deflate blocks up to 1 MiB in all that would inflate
// to a thousand times as many zeros.
const Bytes& data_past_the_last_row() {
  static const Bytes data = [] {
    Bytes blocks = stored_blocks(16 << 10);
    // 1 MiB of zeros, flushed: its blocks, past the 2-byte zlib header, go on any stream flushed so.
    const Bytes zeros = zlib_stream(Bytes(1 << 20, 0), false);
    while (blocks.size() < (1 << 20)) blocks.insert(blocks.end(), zeros.begin() + 2, zeros.end());
    return blocks;
  }();
  return data;
}

// A chunk's length and type, claiming `length` bytes, with none of them: the file ends there.
void put_cut_chunk(Bytes& bytes, const std::string& type, uint32_t length) {
  put_u32(bytes, length);
  bytes.insert(bytes.end(), type.begin(), type.end());
}

Bytes png_start(int32_t width, int32_t height, bool interlaced) {
  Bytes bytes = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  Bytes header;
  put_u32(header, static_cast<uint32_t>(width));
  put_u32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, static_cast<unsigned char>(interlaced ? 1 : 0)});
  put_chunk(bytes, "IHDR", header);
  return bytes;
}

// What follows the data of the image's last row, with a chunk cut short a megabyte before its end.
enum class After {
  data_in_its_chunk,      // the image data goes on in its chunk, 1 MiB more of it; a next image data chunk is cut
  data_in_a_next_chunk,   // the image data goes on in a next chunk, which is cut
  another_data_chunk,     // the image data ends, then another image data chunk comes, cut
  another_chunk,          // the image data ends, then a text chunk comes, cut
};

// An RGBA PNG of `width` x `height` test pixels, their data compressed at `level` in chunks of at
// most `chunk_bytes`, with what follows them.
Bytes cut_png(int32_t width, int32_t height, bool interlaced, After after, int level = Z_BEST_COMPRESSION,
              size_t chunk_bytes = 1 << 30) {
  Bytes bytes = png_start(width, height, interlaced);
  const bool ended = after == After::another_data_chunk || after == After::another_chunk;
  const Bytes data = zlib_stream(raw_rows(width, height, interlaced), ended, level);
  for (size_t at = 0; at < data.size(); at += chunk_bytes) {
    Bytes chunk(data.begin() + static_cast<std::ptrdiff_t>(at),
                data.begin() + static_cast<std::ptrdiff_t>(std::min(data.size(), at + chunk_bytes)));
    if (at + chunk_bytes >= data.size() && after == After::data_in_its_chunk) {
      chunk.insert(chunk.end(), data_past_the_last_row().begin(), data_past_the_last_row().end());
    }
    put_chunk(bytes, "IDAT", chunk);
  }
  put_cut_chunk(bytes, after == After::another_chunk ? "tEXt" : "IDAT", 1 << 20);
  return bytes;
}

const char* name_of(After after) {
  switch (after) {
    case After::data_in_its_chunk: return "the image data going on in its chunk";
    case After::data_in_a_next_chunk: return "the image data going on in a next chunk";
    case After::another_data_chunk: return "another image data chunk";
    case After::another_chunk: return "a text chunk";
  }
  return "";
}

TEST(PngBoundedDecode, NothingAfterTheLastRowIsRead) {
  TempLayout layout;
  for (const After after : {After::data_in_its_chunk, After::data_in_a_next_chunk, After::another_data_chunk,
                            After::another_chunk}) {
    for (const bool interlaced : {false, true}) {
      for (const auto& [width, height] : {std::pair{16, 16}, std::pair{13, 11}}) {
        SCOPED_TRACE(std::string(name_of(after)) + (interlaced ? ", interlaced " : ", ") + std::to_string(width) +
                     " x " + std::to_string(height));
        const std::filesystem::path file = layout.write_bytes("cut.png", cut_png(width, height, interlaced, after));
        std::string error;
        const std::optional<Png_Image> image = read_png(file, error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(all_pixels(*image), expected_pixels(width, height));
      }
    }
  }
}

// Interlaced images of every size up to 9 x 9, some of whose passes hold no pixels: the last row
// of the last pass that holds some ends the decode, with every pixel in.
TEST(PngBoundedDecode, AnInterlacedImageOfAnySizeEndsWithItsLastPassesLastRow) {
  TempLayout layout;
  for (int32_t width = 1; width <= 9; ++width) {
    for (int32_t height = 1; height <= 9; ++height) {
      SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
      const std::filesystem::path file =
          layout.write_bytes("cut.png", cut_png(width, height, true, After::data_in_a_next_chunk));
      std::string error;
      const std::optional<Png_Image> image = read_png(file, error);
      ASSERT_TRUE(image) << error;
      EXPECT_EQ(all_pixels(*image), expected_pixels(width, height));
    }
  }
}

// The chunk holding the last row is read to its CRC, however much data it holds past that row, and
// a damaged one is refused: a bit flipped in a pixel of uncompressed data still inflates, to a
// wrong pixel. Where the image data ends in that chunk, its own check sees such a bit first.
TEST(PngBoundedDecode, TheChunkHoldingTheLastRowIsCheckedWhole) {
  struct Layout {
    const char* name;
    After after;
    size_t chunk_bytes;
  };
  const Layout layouts[] = {
      {"the image data going on in its chunk", After::data_in_its_chunk, 1 << 30},
      {"the chunk ending with the last row's data", After::data_in_a_next_chunk, 1 << 30},
      {"the chunk ending with the image data", After::another_chunk, 1 << 30},
      {"the last of four chunks", After::data_in_a_next_chunk, 300},
  };
  enum class Damage { none, last_pixel, crc, cut_in_crc };
  const char* const damage_names[] = {"undamaged", "a bit of the last pixel flipped", "a bit of the CRC flipped",
                                      "the file cut in the CRC"};
  const std::string damaged = ": the chunk holding the image's last row is damaged: its CRC does not match";
  const std::string cut = ": the file ends before the chunk holding the image's last row does";
  TempLayout layout;
  for (const Layout& chunks : layouts) {
    for (const bool interlaced : {false, true}) {
      Bytes bytes = cut_png(16, 16, interlaced, chunks.after, Z_NO_COMPRESSION, chunks.chunk_bytes);
      // The last row as it lies in the file, and the CRC of the last image data chunk, which the
      // 8 bytes of the cut chunk follow.
      const Bytes raw = raw_rows(16, 16, interlaced);
      const auto last_row = std::search(bytes.begin(), bytes.end(), raw.end() - 65, raw.end());
      ASSERT_NE(last_row, bytes.end());
      const size_t last_pixel = static_cast<size_t>(last_row - bytes.begin()) + 64;
      const size_t crc = bytes.size() - 12;
      for (const Damage damage : {Damage::none, Damage::last_pixel, Damage::crc, Damage::cut_in_crc}) {
        SCOPED_TRACE(std::string(chunks.name) + (interlaced ? ", interlaced, " : ", ") +
                     damage_names[static_cast<int>(damage)]);
        Bytes file_bytes = bytes;
        if (damage == Damage::last_pixel) file_bytes[last_pixel] ^= 0x10;
        if (damage == Damage::crc) file_bytes[crc] ^= 0x80;
        if (damage == Damage::cut_in_crc) file_bytes.resize(crc + 2);
        const std::filesystem::path file = layout.write_bytes("damaged.png", file_bytes);
        std::string error;
        const std::optional<Png_Image> image = read_png(file, error);
        if (damage == Damage::none) {
          ASSERT_TRUE(image) << error;
          EXPECT_EQ(all_pixels(*image), expected_pixels(16, 16));
        } else if (damage == Damage::last_pixel && chunks.after == After::another_chunk) {
          EXPECT_FALSE(image);
        } else {
          EXPECT_FALSE(image);
          EXPECT_EQ(error, file.string() + (damage == Damage::cut_in_crc ? cut : damaged));
        }
      }
    }
  }
}

// The process's peak resident memory in bytes, from /proc/self/status; 0 when it cannot be read.
size_t peak_resident() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stoul(line.substr(6)) * 1024;
  }
  return 0;
}

// Compressed texts before the image data, each of which would inflate to 7.9 MB, 4 in all: read in
// a child process, whose peak memory grows by far less than one of them would take.
TEST(PngBoundedDecodeDeathTest, TextsBeforeTheImageDataAreNotInflated) {
  TempLayout layout;
  const Bytes text(7900000, ' ');
  Bytes packed(compressBound(text.size()));
  uLongf packed_size = packed.size();
  ASSERT_EQ(compress2(packed.data(), &packed_size, text.data(), text.size(), Z_BEST_COMPRESSION), Z_OK);
  // The keyword, its end and the compression method, then the compressed text.
  Bytes chunk = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
  chunk.resize(chunk.size() + packed_size);
  std::copy_n(packed.begin(), packed_size, chunk.end() - static_cast<std::ptrdiff_t>(packed_size));
  Bytes bytes = png_start(16, 16, false);
  for (int i = 0; i < 4; ++i) put_chunk(bytes, "zTXt", chunk);
  put_chunk(bytes, "IDAT", zlib_stream(raw_rows(16, 16, false), true));
  put_chunk(bytes, "IEND", {});
  const std::filesystem::path file = layout.write_bytes("texts.png", bytes);
  const auto read_with_little_memory = [&] {
    const size_t start = peak_resident();
    std::string error;
    const std::optional<Png_Image> image = read_png(file, error);
    if (!image || all_pixels(*image) != expected_pixels(16, 16)) std::_Exit(1);
    std::_Exit(start > 0 && peak_resident() < start + (size_t{4} << 20) ? 0 : 2);
  };
  EXPECT_EXIT(read_with_little_memory(), testing::ExitedWithCode(0), "");
}

}  // namespace

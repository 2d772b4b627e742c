// The start of a PNG file as a hostile or broken file has it: the signature and a header chunk
// claiming a size, then an image data chunk cut short with the file.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace png_header_detail {

inline void put_u32(std::vector<unsigned char>& bytes, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<unsigned char>(value >> shift));
}

// A chunk: its length, type, data and the CRC of type and data.
inline void put_chunk(std::vector<unsigned char>& bytes, const std::string& type,
                      const std::vector<unsigned char>& data) {
  put_u32(bytes, static_cast<uint32_t>(data.size()));
  std::vector<unsigned char> body(type.begin(), type.end());
  body.insert(body.end(), data.begin(), data.end());
  bytes.insert(bytes.end(), body.begin(), body.end());
  put_u32(bytes, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

}  // namespace png_header_detail

// `file_bytes` bytes (at least 45) of a PNG whose header claims `width` x `height` pixels of
// `bit_depth` bits in colour type `colour_type` (0 grey, 2 RGB, 6 RGBA): the header chunk, then an
// image data chunk that claims 1 MiB and holds zeros up to the file's end.
inline std::vector<unsigned char> png_with_header(uint32_t width, uint32_t height, uint8_t bit_depth,
                                                  uint8_t colour_type, size_t file_bytes) {
  using namespace png_header_detail;
  std::vector<unsigned char> bytes = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::vector<unsigned char> header;
  put_u32(header, width);
  put_u32(header, height);
  header.insert(header.end(), {bit_depth, colour_type, 0, 0, 0});
  put_chunk(bytes, "IHDR", header);
  put_u32(bytes, 1u << 20);
  bytes.insert(bytes.end(), {'I', 'D', 'A', 'T'});
  bytes.resize(file_bytes, 0);
  return bytes;
}

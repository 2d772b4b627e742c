// Builds resource sections in the loader's format (win32_image.h): at compile time for the test
// modules, whose files must carry them, and at run time for tests that break them on purpose.
#pragma once

#include <win32_image.h>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace section_builder {

using Bytes = std::vector<unsigned char>;

// Where a section keeps its fields, for tests that change them.
inline constexpr size_t kFormatAt = 8;
inline constexpr size_t kTotalSizeAt = 12;
inline constexpr size_t kCountAt = 16;
// An entry's type, id, payload offset and payload size follow each other from here.
constexpr size_t entry_at(size_t index) { return win32_image::kHeaderSize + index * win32_image::kEntrySize; }

constexpr void put_u32(Bytes& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

constexpr void set_u32(Bytes& out, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

constexpr uint32_t get_u32(const Bytes& in, size_t at) {
  return uint32_t{in[at]} | uint32_t{in[at + 1]} << 8 | uint32_t{in[at + 2]} << 16 | uint32_t{in[at + 3]} << 24;
}

constexpr void pad4(Bytes& out) {
  while (out.size() % 4 != 0) out.push_back(0);
}

constexpr void put_units(Bytes& out, std::u16string_view text) {
  for (const char16_t unit : text) {
    out.push_back(static_cast<unsigned char>(unit & 0xFF));
    out.push_back(static_cast<unsigned char>(unit >> 8));
  }
}

// A text inside a payload: its length in code units, the units, padding.
constexpr void put_text(Bytes& out, std::u16string_view text) {
  put_u32(out, static_cast<uint32_t>(text.size()));
  put_units(out, text);
  pad4(out);
}

struct Resource {
  uint32_t type;
  uint32_t id;
  Bytes payload;
};

constexpr Bytes string_payload(std::u16string_view text) {
  Bytes out;
  put_units(out, text);
  return out;
}

struct Pair {
  std::u16string_view key;
  std::u16string_view value;
};

struct StringTable {
  uint32_t key;  // language << 16 | code page
  std::vector<Pair> pairs;
};

struct Version {
  uint32_t fileMS, fileLS, productMS, productLS, fileType;
  std::vector<uint32_t> translations;  // language | code page << 16
  std::vector<StringTable> tables;
};

constexpr Bytes version_payload(const Version& version) {
  Bytes out;
  for (const uint32_t value : {version.fileMS, version.fileLS, version.productMS, version.productLS, version.fileType}) {
    put_u32(out, value);
  }
  put_u32(out, static_cast<uint32_t>(version.translations.size()));
  for (const uint32_t translation : version.translations) put_u32(out, translation);
  put_u32(out, static_cast<uint32_t>(version.tables.size()));
  for (const StringTable& table : version.tables) {
    put_u32(out, table.key);
    put_u32(out, static_cast<uint32_t>(table.pairs.size()));
    for (const Pair& pair : table.pairs) {
      put_text(out, pair.key);
      put_text(out, pair.value);
    }
  }
  return out;
}

constexpr Bytes section(const std::vector<Resource>& resources) {
  Bytes out;
  for (const unsigned char c : win32_image::kSectionMagic) out.push_back(c);
  put_u32(out, win32_image::kSectionFormat);
  put_u32(out, 0);  // total size, set below
  put_u32(out, static_cast<uint32_t>(resources.size()));
  size_t offset = entry_at(resources.size());
  for (const Resource& resource : resources) {
    put_u32(out, resource.type);
    put_u32(out, resource.id);
    put_u32(out, static_cast<uint32_t>(offset));
    put_u32(out, static_cast<uint32_t>(resource.payload.size()));
    offset += (resource.payload.size() + 3) / 4 * 4;
  }
  for (const Resource& resource : resources) {
    out.insert(out.end(), resource.payload.begin(), resource.payload.end());
    pad4(out);
  }
  set_u32(out, kTotalSizeAt, static_cast<uint32_t>(out.size()));
  return out;
}

// The section that `Make` builds, as an array that a module image can carry in its file.
template <Bytes (*Make)()>
constexpr auto as_array() {
  constexpr size_t size = Make().size();
  std::array<unsigned char, size> out{};
  const Bytes bytes = Make();
  for (size_t i = 0; i < size; ++i) out[i] = bytes[i];
  return out;
}

}  // namespace section_builder

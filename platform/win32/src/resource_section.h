// A validated view of a resource section in the format that win32_image.h describes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace win32_image_format {

struct Payload {
  const unsigned char* data;
  size_t size;
};

class SectionView {
 public:
  // Checks the whole section at `data`, which has `available` readable bytes: header, every entry,
  // every payload's place. nullopt when any of it is broken.
  static std::optional<SectionView> parse(const unsigned char* data, size_t available);

  enum class Lookup { found, noType, noId };
  // The payload of resource (`type`, `id`); the first entry wins when several match.
  Lookup find(uint32_t type, uint32_t id, Payload& payload) const;
  // The payload of the first resource of `type`, whatever its id.
  std::optional<Payload> first_of_type(uint32_t type) const;

 private:
  SectionView(const unsigned char* data, uint32_t count) : data_(data), count_(count) {}

  struct Entry {
    uint32_t type, id, offset, size;
  };
  Entry entry(uint32_t index) const;
  Payload payload(const Entry& entry) const { return {data_ + entry.offset, entry.size}; }

  const unsigned char* data_;
  uint32_t count_;
};

}  // namespace win32_image_format

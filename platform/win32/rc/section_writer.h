// Writes a module's resource section: the header, the entry table and 4-aligned payloads
// (layout in win32_image.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace win32_rc {

// Longest text a resource may hold, in UTF-16 code units: what a 4096-unit buffer takes with its
// terminator.
inline constexpr size_t kMaxTextUnits = 4095;

// Builds one payload from little-endian 32-bit fields and texts.
class PayloadWriter {
 public:
  void u32(uint32_t value);
  void i32(int32_t value);
  // Length in code units, the units, zero padding to 4 bytes. Throws std::length_error past
  // kMaxTextUnits.
  void text(const std::u16string& value);
  // The bare code units, no length and no padding.
  void units(const std::u16string& value);
  void bytes(const std::vector<uint8_t>& value);
  const std::vector<unsigned char>& data() const { return data_; }

 private:
  std::vector<unsigned char> data_;
};

struct SectionEntry {
  uint32_t type = 0;
  uint32_t id = 0;
  std::vector<unsigned char> payload;
};

// The whole section, entries sorted by type then id, each payload starting 4-aligned. Throws
// std::invalid_argument when two entries share type and id, std::length_error when the section
// would not fit the 32-bit size fields.
std::vector<unsigned char> write_section(std::vector<SectionEntry> entries);

}  // namespace win32_rc

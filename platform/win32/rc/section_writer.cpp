// Resource section and payload writing.
#include "section_writer.h"

#include <win32_image.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace win32_rc {

namespace {

void put_u32(std::vector<unsigned char>& out, uint32_t value) {
  // Writes little-endian, low byte first: 0x12345678 becomes 78 56 34 12.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

// Appends zero bytes up to the next multiple of 4; an aligned vector is left as it is.
void pad4(std::vector<unsigned char>& out) {
  while (out.size() % 4 != 0) out.push_back(0);
}

}  // namespace

void PayloadWriter::u32(uint32_t value) { put_u32(data_, value); }

void PayloadWriter::i32(int32_t value) { put_u32(data_, static_cast<uint32_t>(value)); }

// Padding is to the payload's total size, so it aligns what follows only when the text began
// aligned. Example: "A" writes a 4-byte length, 2 bytes of units, then 2 zero bytes.
void PayloadWriter::text(const std::u16string& value) {
  if (value.size() > kMaxTextUnits) throw std::length_error("text longer than the resource limit");
  u32(static_cast<uint32_t>(value.size()));
  units(value);
  pad4(data_);
}

void PayloadWriter::units(const std::u16string& value) {
  for (char16_t unit : value) {
    data_.push_back(static_cast<unsigned char>(unit & 0xFF));
    data_.push_back(static_cast<unsigned char>(unit >> 8));
  }
}

void PayloadWriter::bytes(const std::vector<uint8_t>& value) { data_.insert(data_.end(), value.begin(), value.end()); }

std::vector<unsigned char> write_section(std::vector<SectionEntry> entries) {
  // Sorting puts equal type and id pairs next to each other, so one pass over neighbours finds any
  // duplicate.
  std::sort(entries.begin(), entries.end(), [](const SectionEntry& a, const SectionEntry& b) {
    return a.type != b.type ? a.type < b.type : a.id < b.id;
  });
  for (size_t i = 1; i < entries.size(); ++i) {
    if (entries[i].type == entries[i - 1].type && entries[i].id == entries[i - 1].id) {
      throw std::invalid_argument("two resources of type " + std::to_string(entries[i].type) + " with id " +
                                  std::to_string(entries[i].id));
    }
  }
  constexpr uint64_t kLimit = std::numeric_limits<uint32_t>::max();
  // The section is sized in 64 bits before anything is written, with each payload starting at the
  // next multiple of 4. Example: a running total of 50 rounds to 52, a 6-byte payload makes 58,
  // and the final rounding gives 60.
  uint64_t total = win32_image::kHeaderSize + win32_image::kEntrySize * uint64_t{entries.size()};
  for (const SectionEntry& entry : entries) {
    total = (total + 3) / 4 * 4 + entry.payload.size();
    // The check runs after each payload, so the running sum stays far below 64-bit overflow.
    if (total > kLimit) throw std::length_error("resource section larger than 4 GiB");
  }
  total = (total + 3) / 4 * 4;
  if (total > kLimit) throw std::length_error("resource section larger than 4 GiB");

  std::vector<unsigned char> out;
  // The exact total is reserved, so the appends below need no reallocation.
  out.reserve(static_cast<size_t>(total));
  for (unsigned char byte : win32_image::kSectionMagic) out.push_back(byte);
  put_u32(out, win32_image::kSectionFormat);
  put_u32(out, static_cast<uint32_t>(total));
  put_u32(out, static_cast<uint32_t>(entries.size()));
  // Offsets use the same start and rounding as the sizing pass, so each table entry points at the
  // place where the last loop puts its payload.
  uint64_t offset = win32_image::kHeaderSize + win32_image::kEntrySize * uint64_t{entries.size()};
  for (const SectionEntry& entry : entries) {
    offset = (offset + 3) / 4 * 4;
    put_u32(out, entry.type);
    put_u32(out, entry.id);
    put_u32(out, static_cast<uint32_t>(offset));
    put_u32(out, static_cast<uint32_t>(entry.payload.size()));
    offset += entry.payload.size();
  }
  for (const SectionEntry& entry : entries) {
    // Padding before each payload matches the rounding of `offset` in the table loop.
    pad4(out);
    out.insert(out.end(), entry.payload.begin(), entry.payload.end());
  }
  // The final padding makes the vector's size equal the total written into the header.
  pad4(out);
  return out;
}

}  // namespace win32_rc

// Validation of resource sections and lookups in them.
#include "resource_section.h"

#include <win32_image.h>

#include <cstring>

#include "byte_reader.h"

namespace win32_image_format {

std::optional<SectionView> SectionView::parse(const unsigned char* data, size_t available) {
  using win32_image::kEntrySize;
  using win32_image::kHeaderSize;
  if (!data || available < kHeaderSize) return std::nullopt;
  // The magic is compared first; format, total size and entry count follow it at bytes 8, 12 and
  // 16.
  if (std::memcmp(data, win32_image::kSectionMagic, sizeof win32_image::kSectionMagic) != 0) return std::nullopt;
  const uint32_t format = load_u32(data + 8);
  const uint32_t total = load_u32(data + 12);
  const uint32_t count = load_u32(data + 16);
  // total bounds every later check and must itself lie inside the readable bytes.
  if (format != win32_image::kSectionFormat || total < kHeaderSize || total > available) {
    return std::nullopt;
  }
  // Dividing rather than multiplying keeps count times kEntrySize from overflowing 32 bits before
  // it is checked.
  if (count > (total - kHeaderSize) / kEntrySize) return std::nullopt;
  const size_t tableEnd = kHeaderSize + static_cast<size_t>(count) * kEntrySize;
  const SectionView view(data, count);
  for (uint32_t i = 0; i < count; ++i) {
    const Entry e = view.entry(i);
    // Payloads lie 4-aligned after the entry table and inside the section.
    if (e.offset % 4 != 0 || e.offset < tableEnd || e.offset > total || e.size > total - e.offset) {
      return std::nullopt;
    }
  }
  return view;
}

SectionView::Entry SectionView::entry(uint32_t index) const {
  // index is widened to size_t before the multiplication.
  const unsigned char* at = data_ + win32_image::kHeaderSize + static_cast<size_t>(index) * win32_image::kEntrySize;
  return {load_u32(at), load_u32(at + 4), load_u32(at + 8), load_u32(at + 12)};
}

SectionView::Lookup SectionView::find(uint32_t type, uint32_t id, Payload& found) const {
  bool typeSeen = false;
  // A linear scan; typeSeen tells a missing type apart from a missing id within a type that
  // exists.
  for (uint32_t i = 0; i < count_; ++i) {
    const Entry e = entry(i);
    if (e.type != type) continue;
    typeSeen = true;
    if (e.id == id) {
      found = payload(e);
      return Lookup::found;
    }
  }
  return typeSeen ? Lookup::noId : Lookup::noType;
}

std::optional<Payload> SectionView::first_of_type(uint32_t type) const {
  for (uint32_t i = 0; i < count_; ++i) {
    const Entry e = entry(i);
    if (e.type == type) return payload(e);
  }
  return std::nullopt;
}

}  // namespace win32_image_format

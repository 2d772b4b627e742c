// Strict UTF-8 decoding.
#include "unicode/utf8.h"

namespace unicode {

std::optional<std::u32string> decode_utf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t extra = 0;
    char32_t value = 0;
    // The least value this sequence length may carry: C0 80 decodes to 0, below 0x80, so it is
    // rejected as overlong.
    char32_t smallest = 0;
    if (lead < 0x80) {
      value = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, value = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, value = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, value = lead & 0x07, smallest = 0x10000;
    } else {
      // A stray continuation byte (10xxxxxx) or a lead of 0xF8 and up starts no sequence.
      return std::nullopt;
    }
    // Counts the bytes left after the lead without underflow, since at < size; a cut sequence
    // fails here.
    if (extra > text.size() - at - 1) return std::nullopt;
    for (size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[at + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      value = (value << 6) | (next & 0x3F);
    }
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
    out += value;
    at += extra + 1;
  }
  return out;
}

}  // namespace unicode

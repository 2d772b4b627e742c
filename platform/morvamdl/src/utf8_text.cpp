// Strict UTF-8 decoding of one line of a model file.
#include "utf8_text.h"

namespace {

bool is_control(char32_t value) { return (value < 0x20 && value != U'\t') || value == 0x7F; }

}  // namespace

std::optional<std::wstring> decode_model_line(std::string_view bytes) {
  std::wstring line;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const unsigned char lead = static_cast<unsigned char>(bytes[at]);
    std::size_t length;
    char32_t value;
    char32_t smallest;
    if (lead < 0x80) {
      length = 1, value = lead, smallest = 0;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
      return std::nullopt;
    }
    if (length > bytes.size() - at) return std::nullopt;
    for (std::size_t index = 1; index < length; ++index) {
      const unsigned char next = static_cast<unsigned char>(bytes[at + index]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      value = value << 6 | (next & 0x3F);
    }
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF) || is_control(value)) {
      return std::nullopt;
    }
    line += static_cast<wchar_t>(value);
    at += length;
  }
  return line;
}

// Strict UTF-8 decoding of one line of a model file.
#include "utf8_text.h"

#include <unicode/utf8.h>

namespace {

bool is_control(char32_t value) { return (value < 0x20 && value != U'\t') || value == 0x7F; }

}  // namespace

std::optional<std::wstring> decode_model_line(std::string_view bytes) {
  std::optional<std::u32string> decoded = unicode::decode_utf8(bytes);
  if (!decoded) return std::nullopt;
  std::wstring line;
  line.reserve(decoded->size());
  for (char32_t value : *decoded) {
    if (is_control(value)) return std::nullopt;
    line += static_cast<wchar_t>(value);
  }
  return line;
}

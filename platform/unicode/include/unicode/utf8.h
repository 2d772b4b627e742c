// Strict UTF-8 decoding, shared by the stand-ins and the resource compiler.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace unicode {

// The code points of `text`; nullopt when it is not well-formed UTF-8 (a malformed or cut
// sequence, an overlong form, a surrogate or a value above U+10FFFF).
std::optional<std::u32string> decode_utf8(std::string_view text);

}  // namespace unicode

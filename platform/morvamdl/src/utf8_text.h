// Strict UTF-8 decoding of one line of a model file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The characters of `bytes`; nullopt for a malformed, overlong or surrogate sequence, a value
// above U+10FFFF, or a control character other than a tab.
std::optional<std::wstring> decode_model_line(std::string_view bytes);

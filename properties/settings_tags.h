// Tag search in the 8-bit text of the advanced definitions file: tags are plain byte strings,
// matched anywhere, without regard to lines or nesting.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// "Found" and "not found" answers of the tag helpers.
inline constexpr int kTagFound = 0;
inline constexpr int kTagNotFound = -1;

// The first `openTag` at or after `start`, then the first `closeTag` after it (no later open tag
// is tried). kTagFound with the content's range [*contentStart, *contentEnd), possibly empty;
// kTagNotFound with both outputs untouched. A zero byte ends the text: nothing after it is found.
int FindTagRange(std::string_view text, std::string_view openTag, std::string_view closeTag, size_t start,
                 size_t* contentStart, size_t* contentEnd);

// FindTagRange, and when found the content copied into *content too (which the caller owns).
int ExtractTagText(std::string_view text, std::string_view openTag, std::string_view closeTag, size_t start,
                   size_t* contentStart, size_t* contentEnd, std::string* content);

// The content between "<name>" and "</name>" (the first pair as FindTagRange finds it) into
// *content; kTagFound or kTagNotFound, *content untouched when not found.
int ExtractNamedTag(std::string_view text, std::string_view name, std::string* content);

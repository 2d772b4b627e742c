// Plain byte-string tag search for the advanced definitions file.
#include "properties/settings_tags.h"

int FindTagRange(std::string_view text, std::string_view openTag, std::string_view closeTag, size_t start,
                 size_t* contentStart, size_t* contentEnd) {
  // This cuts the view at the first zero byte. When there is none, find returns npos and substr(0,
  // npos) keeps the whole text.
  text = text.substr(0, text.find('\0'));
  const size_t open = text.find(openTag, start);
  if (open == std::string_view::npos) return kTagNotFound;
  const size_t begin = open + openTag.size();
  // The close tag is searched from just past the open tag. With "<a></a>" and openTag "<a>", the
  // content is [3, 3), which is empty.
  const size_t close = text.find(closeTag, begin);
  if (close == std::string_view::npos) return kTagNotFound;
  *contentStart = begin;
  *contentEnd = close;
  return kTagFound;
}

int ExtractTagText(std::string_view text, std::string_view openTag, std::string_view closeTag, size_t start,
                   size_t* contentStart, size_t* contentEnd, std::string* content) {
  size_t begin = 0;
  size_t end = 0;
  if (FindTagRange(text, openTag, closeTag, start, &begin, &end) != kTagFound) return kTagNotFound;
  *contentStart = begin;
  *contentEnd = end;
  // end - begin cannot be negative, because the close tag was searched from begin onward.
  content->assign(text.substr(begin, end - begin));
  return kTagFound;
}

int ExtractNamedTag(std::string_view text, std::string_view name, std::string* content) {
  const std::string open = "<" + std::string(name) + ">";
  const std::string close = "</" + std::string(name) + ">";
  size_t begin = 0;
  size_t end = 0;
  // The search always starts at the text's beginning, and the range outputs are discarded.
  return ExtractTagText(text, open, close, 0, &begin, &end, content);
}

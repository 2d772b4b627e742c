// Formats the maker text with its one argument, never reading a second one.
#include "frame/maker_text.h"

std::wstring MakerText(const wchar_t* format, const wchar_t* maker) {
  const std::wstring text = format != nullptr ? format : L"";
  std::wstring result;
  bool maker_used = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != L'%') {
      result += text[at];
      continue;
    }
    // A lone "%" at the end reads L'\0' here, so it falls to the plain-text branch below.
    const wchar_t conversion = at + 1 < text.size() ? text[at + 1] : L'\0';
    if (conversion == L'%') {
      result += L'%';
    } else if (conversion == L's' && !maker_used) {
      result += maker != nullptr ? maker : L"";
      maker_used = true;
    } else {
      // Answers the whole format and drops the partial result: "%s and %s" comes back exactly as
      // it was.
      return text;
    }
    ++at;
  }
  return result;
}

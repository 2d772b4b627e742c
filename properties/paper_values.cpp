// Parsing and formatting the value text of one paper entry, and the default rows.
#include "properties/paper_values.h"

#include <limits>

#include "properties/settings_limits.h"
#include "properties/settings_tags.h"

const char* const PaperValueTags[kPaperValueCount] = {"gamma",    "bothway",    "inkdensity", "delaytime",
                                                      "feedoffset", "vacuum",   "adjustmode", "paperthick",
                                                      "gap",      "roller"};

namespace {

// gamma "1.8" and bidirectional on; the cut method and the thickness vary by paper.
constexpr Paper_Values row(int32_t adjustMode, int32_t paperThick) {
  return {1, 1, 0, 0, 0, 0, adjustMode, paperThick, 0, 0};
}

constexpr Paper_Value_Rows kDefaultRows = {
    row(0, 1), row(0, 1), row(1, 1), row(0, 1), row(0, 2), row(0, 2), row(0, 2),  // paper01 to paper07
    row(0, 1), row(0, 1), row(1, 1), row(0, 1), row(0, 2), row(0, 2), row(0, 2),  // paper08 to paper14
    row(0, 3), row(0, 3), row(0, 3), row(0, 3)};                                  // paper15 to paper18

}  // namespace

const Paper_Value_Rows DefaultPaperValues360 = kDefaultRows;
const Paper_Value_Rows DefaultPaperValues720 = kDefaultRows;

int32_t ReadSettingsNumber(std::string_view text) noexcept {
  size_t at = 0;
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; };
  while (at < text.size() && blank(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  // Accumulated as a magnitude that stops growing past what 32 bits can hold.
  constexpr int64_t kCeiling = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t magnitude = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    if (magnitude < kCeiling) magnitude = magnitude * 10 + (text[at] - '0');
  }
  if (negative) return static_cast<int32_t>(magnitude >= kCeiling ? -kCeiling : -magnitude);
  return static_cast<int32_t>(magnitude >= kCeiling ? kCeiling - 1 : magnitude);
}

int ParsePaperValues(std::string_view entry, Paper_Values* values) {
  std::string value;
  for (int index = 0; index < kPaperValueCount; ++index) {
    if (ExtractNamedTag(entry, PaperValueTags[index], &value) != kTagFound) return 0;
    if (!FitsLimit(value.size(), kValueTextLimit)) return 0;
    (*values)[index] = ReadSettingsNumber(value);
  }
  return 1;
}

void FormatPaperValues(std::string* text, const Paper_Values& values) {
  text->clear();
  for (int index = 0; index < kPaperValueCount; ++index) {
    const std::string tag = PaperValueTags[index];
    *text += "<" + tag + ">" + std::to_string(values[index]) + "</" + tag + ">";
  }
}

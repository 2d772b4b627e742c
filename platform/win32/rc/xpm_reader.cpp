// XPM reading: collects the quoted strings of the file, then checks header, colours and rows.
#include "xpm_reader.h"

#include <cstdint>
#include <vector>

#include "compile_error.h"
#include "hex_digit.h"

namespace win32_rc {

namespace {

// `text` views into the source, without its quotes, so the source must outlive the vector. `line`
// is the line of the opening quote.
struct QuotedString {
  std::string_view text;
  int line;
};

// The mark must be at offset 0, with nothing before it.
constexpr std::string_view kMark = "/* XPM */";

// The quoted strings outside /* */ comments; a string may not span lines or hold a backslash.
std::vector<QuotedString> collect_strings(std::string_view source, const std::string& file) {
  std::vector<QuotedString> strings;
  // Lines are counted from 1, so that messages match editor line numbers.
  int line = 1;
  size_t pos = 0;
  while (pos < source.size()) {
    const char c = source[pos];
    if (c == '\n') {
      ++line;
      ++pos;
    } else if (source.compare(pos, 2, "/*") == 0) {
      const size_t end = source.find("*/", pos + 2);
      if (end == std::string_view::npos) fail_at(file, line, "unterminated comment");
      // Newlines inside the comment are counted, so lines after a multi-line comment keep their
      // right numbers.
      for (size_t i = pos; i < end; ++i) line += source[i] == '\n';
      pos = end + 2;
    } else if (c == '"') {
      const size_t start = pos + 1;
      size_t end = start;
      while (end < source.size() && source[end] != '"' && source[end] != '\n' && source[end] != '\\') ++end;
      // The scan stopped at a newline, a backslash or the end. Only a closing quote makes a
      // string, and a backslash gets its own message.
      if (end >= source.size() || source[end] != '"') {
        fail_at(file, line,
                end < source.size() && source[end] == '\\' ? "escapes are not supported in XPM strings"
                                                           : "unterminated string");
      }
      strings.push_back({source.substr(start, end - start), line});
      pos = end + 1;
    } else {
      // Everything outside strings and comments, such as declarations, commas and braces, is
      // skipped.
      ++pos;
    }
  }
  return strings;
}

// Reads an unsigned decimal number at `pos`, skipping blanks before it; false when there is none
// or it exceeds `max`.
bool read_number(std::string_view text, size_t& pos, uint32_t max, uint32_t& value) {
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
  const size_t start = pos;
  uint64_t result = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    result = result * 10 + static_cast<uint64_t>(text[pos] - '0');
    // The limit is checked after every digit. Since every limit passed here is at most 4096, the
    // 64-bit sum cannot overflow. `value` is left untouched on failure.
    if (result > max) return false;
    ++pos;
  }
  value = static_cast<uint32_t>(result);
  // False when no digit was found, for example on an empty or exhausted header.
  return pos > start;
}

// True when `pos` is at or past the end.
bool only_blanks(std::string_view text, size_t pos) {
  for (; pos < text.size(); ++pos) {
    if (text[pos] != ' ' && text[pos] != '\t') return false;
  }
  return true;
}

struct Header {
  uint32_t width, height, colours, chars_per_pixel;
};

Header read_header(const QuotedString& header, const std::string& file) {
  Header result{};
  size_t pos = 0;
  uint32_t* fields[] = {&result.width, &result.height, &result.colours, &result.chars_per_pixel};
  const uint32_t limits[] = {kMaxXpmSide, kMaxXpmSide, kMaxXpmColours, kMaxXpmCharsPerPixel};
  const char* names[] = {"width", "height", "colour count", "characters per pixel"};
  for (int i = 0; i < 4; ++i) {
    // Zero is rejected as well as values above the limit. For example, "16 16 2 1" reads as width
    // 16, height 16, two colours and one character per pixel.
    if (!read_number(header.text, pos, limits[i], *fields[i]) || *fields[i] == 0) {
      fail_at(file, header.line,
              std::string("header must read \"width height colours chars-per-pixel\"; bad ") + names[i] + " (1 to " +
                  std::to_string(limits[i]) + ")");
    }
  }
  // Anything left after the four numbers, other than blanks, is refused.
  if (!only_blanks(header.text, pos)) fail_at(file, header.line, "hotspots and extensions are not supported");
  return result;
}

// Printable ASCII only, space included. A quote or backslash could never reach here from
// collect_strings anyway.
bool is_pixel_char(char c) { return c >= 0x20 && c <= 0x7E && c != '"' && c != '\\'; }

// The palette key of the `cpp` characters at the start of `text`.
uint32_t pixel_key(std::string_view text, uint32_t cpp) {
  // The bytes are packed high byte first, so with two characters the key is first * 256 + second.
  // This always stays below 65536, the size of index_of for that case. The caller ensures `text`
  // holds at least `cpp` characters.
  uint32_t key = 0;
  for (uint32_t i = 0; i < cpp; ++i) key = key << 8 | static_cast<unsigned char>(text[i]);
  return key;
}

// "<chars> c #RRGGBB" -> 0x00RRGGBB.
uint32_t read_colour(const QuotedString& entry, uint32_t cpp, const std::string& file) {
  const std::string_view text = entry.text;
  // A line no longer than its key characters leaves `rest` empty, which fails has_key below.
  const std::string_view rest = text.size() > cpp ? text.substr(cpp) : std::string_view();
  size_t pos = 0;
  while (pos < rest.size() && (rest[pos] == ' ' || rest[pos] == '\t')) ++pos;
  // The line needs at least one blank after the key characters, then "c", then a blank. For ". c
  // #FF0000" with one character per pixel, `rest` is " c #FF0000", and `pos` moves 1, then 3. The
  // digits at 4 to 9 give 0xFF0000.
  const bool has_key = pos > 0 && rest.compare(pos, 1, "c") == 0 && pos + 1 < rest.size() &&
                       (rest[pos + 1] == ' ' || rest[pos + 1] == '\t');
  if (has_key) {
    pos += 2;
    while (pos < rest.size() && (rest[pos] == ' ' || rest[pos] == '\t')) ++pos;
  }
  uint32_t colour = 0;
  // Exactly six hex digits after '#', then blanks only; a further key such as "m" after the colour
  // is refused.
  bool valid = has_key && rest.size() >= pos + 7 && rest[pos] == '#' && only_blanks(rest, pos + 7);
  for (size_t i = pos + 1; valid && i < pos + 7; ++i) {
    const int digit = hex_digit(rest[i]);
    valid = digit >= 0;
    colour = colour << 4 | static_cast<uint32_t>(digit);
  }
  if (!valid) {
    // "None" gets its own message; any other bad colour gets the general one below.
    if (has_key && rest.substr(pos).starts_with("None")) {
      fail_at(file, entry.line, "colour None is not supported: 8-bit bitmaps have no transparency");
    }
    fail_at(file, entry.line, "colour line must read \"<" + std::to_string(cpp) + " chars> c #RRGGBB\"");
  }
  return colour;
}

}  // namespace

Image read_xpm(std::string_view source, const std::string& file) {
  if (!source.starts_with(kMark)) fail_at(file, 1, "not an XPM file: the first line must be /* XPM */");
  const std::vector<QuotedString> strings = collect_strings(source, file);
  // Checked first, so strings.back() and strings[0] below always exist.
  if (strings.empty()) fail_at(file, 1, "no header string");
  const Header header = read_header(strings[0], file);
  const uint32_t cpp = header.chars_per_pixel;
  // The sum is computed in size_t, so a header at its limits cannot overflow it. For example, "4 2
  // 3 1" expects 1 + 3 + 2 = 6 strings.
  const size_t expected = 1 + size_t{header.colours} + header.height;
  if (strings.size() < expected) {
    fail_at(file, strings.back().line,
            "too few strings: the header announces " + std::to_string(header.colours) + " colours and " +
                std::to_string(header.height) + " rows, found " + std::to_string(strings.size() - 1) + " strings");
  }
  if (strings.size() > expected) {
    // The error points at the first string beyond those expected.
    fail_at(file, strings[expected].line, "more strings than the header announces");
  }

  Image image;
  image.width = header.width;
  image.height = header.height;
  // Palette index of each key, -1 for none; keys are at most two bytes.
  std::vector<int16_t> index_of(size_t{1} << (8 * cpp), -1);
  for (uint32_t i = 0; i < header.colours; ++i) {
    const QuotedString& entry = strings[1 + i];
    for (uint32_t k = 0; k < cpp; ++k) {
      if (k >= entry.text.size() || !is_pixel_char(entry.text[k])) {
        fail_at(file, entry.line, "colour line must start with " + std::to_string(cpp) + " printable characters");
      }
    }
    // The slot is looked up only after the key characters have been checked. A slot already set
    // means the same characters were defined on an earlier colour line.
    int16_t& slot = index_of[pixel_key(entry.text, cpp)];
    if (slot >= 0) fail_at(file, entry.line, "colour '" + std::string(entry.text.substr(0, cpp)) + "' defined twice");
    slot = static_cast<int16_t>(i);
    // The palette follows the order of the colour lines, so a pixel's index is the position of its
    // colour line.
    image.palette.push_back(read_colour(entry, cpp, file));
  }

  image.pixels.reserve(size_t{header.width} * header.height);
  for (uint32_t row = 0; row < header.height; ++row) {
    const QuotedString& entry = strings[1 + header.colours + row];
    const size_t length = size_t{header.width} * cpp;
    // The row must hold exactly width * cpp characters; with two characters per pixel and width 4,
    // that is 8.
    if (entry.text.size() != length) {
      fail_at(file, entry.line,
              "row " + std::to_string(row + 1) + " has " + std::to_string(entry.text.size()) +
                  " characters, expected " + std::to_string(length));
    }
    for (uint32_t column = 0; column < header.width; ++column) {
      const std::string_view pixel = entry.text.substr(size_t{column} * cpp, cpp);
      const int16_t index = index_of[pixel_key(pixel, cpp)];
      // Row characters are not checked one by one; any key that no colour line defined lands here.
      if (index < 0) {
        fail_at(file, entry.line,
                "row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1) + ": pixel '" +
                    std::string(pixel) + "' has no colour");
      }
      // The index is below the colour count, which is at most 256, so it fits a byte.
      image.pixels.push_back(static_cast<uint8_t>(index));
    }
  }
  return image;
}

}  // namespace win32_rc

// Reading and writing the plotter-configuration text, line by line.
#include "host/plotter_settings_text.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "host/text_input.h"

namespace {

constexpr std::string_view kCustomPrefix = "custom.";

// Space and control bytes are refused, as is anything above '~'. A tab or a UTF-8 byte makes the
// line an error.
bool printable(char c) { return c > ' ' && c <= '~'; }

bool printable_text(std::wstring_view text) {
  return std::all_of(text.begin(), text.end(), [](wchar_t c) { return c > L' ' && c <= L'~'; });
}

// Each byte becomes one wide character. Only checked printable ASCII reaches this function.
std::wstring widened(std::string_view text) { return std::wstring(text.begin(), text.end()); }

// Plain ASCII text of a name already checked to be printable.
std::string narrowed(std::wstring_view text) {
  std::string narrow;
  for (wchar_t c : text) narrow += static_cast<char>(c);
  return narrow;
}

// One KEY=VALUE line: `value` into `settings`, or a message about it.
std::string read_setting(std::string_view key, std::string_view value, Plotter_Settings& settings) {
  // The value in quotes, for the messages below.
  const std::string quoted = "\"" + std::string(value) + "\"";
  int64_t number = 0;
  if (key == "media") {
    settings.media = widened(value);
  } else if (key == "source") {
    // Empty, or exactly "P" and a digit 0 to 3. "P4" and "p1" are refused.
    if (!value.empty() && (value.size() != 2 || value[0] != 'P' || value[1] < '0' || value[1] > '3')) {
      return "the source must be P0, P1, P2, P3 or empty, not " + quoted;
    }
    settings.source = widened(value);
  } else if (key == "entry") {
    if (!read_whole_number(value, 0, INT32_MAX, number))
      return "the entry must be a whole number from 0 up, not " + quoted;
    settings.entry = static_cast<int32_t>(number);
  } else if (key == "dpi") {
    // The text is compared, not a number. "0720" is refused.
    if (value != "360" && value != "720") return "the resolution must be 360 or 720 dpi, not " + quoted;
    settings.dpi = value == "360" ? 360 : 720;
  } else {
    // The lambda's `prefixed &&` makes a key without "custom." match nothing, so "foo=1" is an
    // unknown key. "custom.Foo" matches only an item named exactly "Foo".
    const bool prefixed = key.substr(0, kCustomPrefix.size()) == kCustomPrefix;
    const std::wstring name = prefixed ? widened(key.substr(kCustomPrefix.size())) : L"";
    const auto custom = std::find_if(settings.custom.begin(), settings.custom.end(),
                                     [&](const Custom_Setting& s) { return prefixed && s.key == name; });
    if (custom == settings.custom.end()) return "unknown key \"" + std::string(key) + "\"";
    // The kind comes from the defaults, that is, from the definition, not from the text.
    if (custom->boolean) {
      if (value != "0" && value != "1") return std::string(key) + " takes 0 or 1, not " + quoted;
      custom->value = value == "1" ? 1 : 0;
    } else {
      if (!read_whole_number(value, INT32_MIN, INT32_MAX, number)) {
        return std::string(key) + " takes a whole number from -2147483648 to 2147483647, not " + quoted;
      }
      custom->value = static_cast<int32_t>(number);
    }
  }
  // An empty message means the value was taken.
  return "";
}

}  // namespace

std::optional<Plotter_Settings> parse_plotter_settings(std::string_view text, const Plotter_Settings& defaults,
                                                       std::string& error) {
  // The size is checked before any line is looked at, so an oversized text is refused whole.
  if (text.size() > kPlotterSettingsMaxBytes) {
    error = "the configuration is larger than " + std::to_string(kPlotterSettingsMaxBytes) + " bytes";
    return std::nullopt;
  }
  Plotter_Settings settings = defaults;
  // Each key's first line number, for the message about a repeat. std::less<> lets lookups take
  // string_views.
  std::map<std::string, size_t, std::less<>> first_lines;
  Text_Lines lines(text, kPlotterSettingsMaxLineBytes);
  std::string_view line;
  for (;;) {
    const Text_Lines::Next next = lines.next(line, error);
    if (next == Text_Lines::Next::bad) return std::nullopt;
    if (next == Text_Lines::Next::end) break;
    // Blank and comment lines are skipped before the printable check, so a comment may hold spaces
    // or any byte.
    if (line.empty() || line[0] == '#') continue;
    const auto odd = std::find_if_not(line.begin(), line.end(), printable);
    if (odd != line.end()) {
      error = lines.where() + "a space or a character outside printable ASCII (byte " +
              std::to_string(static_cast<unsigned char>(*odd)) + ")";
      return std::nullopt;
    }
    const size_t equals = line.find('=');
    // A key may not be empty, but a value may. "source=" sets the source to empty, meaning the
    // first that has the media.
    if (equals == std::string_view::npos || equals == 0) {
      error = lines.where() + "expected KEY=VALUE";
      return std::nullopt;
    }
    const std::string_view key = line.substr(0, equals);
    // Repeats are found by the key's exact text, before its value is read. "dpi" given twice fails
    // even when both lines agree.
    const auto [first, added] = first_lines.emplace(std::string(key), lines.number());
    if (!added) {
      error =
          lines.where() + std::string(key) + " is given again (first on line " + std::to_string(first->second) + ")";
      return std::nullopt;
    }
    // The value is everything after the first '=', so "media=a=b" sets the media name "a=b".
    const std::string message = read_setting(key, line.substr(equals + 1), settings);
    if (!message.empty()) {
      error = lines.where() + message;
      return std::nullopt;
    }
  }
  return settings;
}

std::optional<std::string> format_plotter_settings(const Plotter_Settings& settings, std::string& error) {
  if (!printable_text(settings.media) || !printable_text(settings.source)) {
    error = "the media or source name holds a space or a character outside printable ASCII";
    return std::nullopt;
  }
  // The first line starts with '#', so the parser skips it on the way back.
  std::string text = "# plothost plotter configuration: KEY=VALUE a line\n";
  text += "media=" + narrowed(settings.media) + "\n";
  text += "source=" + narrowed(settings.source) + "\n";
  text += "entry=" + std::to_string(settings.entry) + "\n";
  text += "dpi=" + std::to_string(settings.dpi) + "\n";
  for (const Custom_Setting& setting : settings.custom) {
    // The parser splits at the first '='. A name "a=b" holding value 1 would read back as key
    // "custom.a" with value "b=1", so it is refused.
    if (!printable_text(setting.key) || setting.key.find(L'=') != std::wstring::npos) {
      error = "a custom setting's name holds a space, \"=\" or a character outside printable ASCII";
      return std::nullopt;
    }
    // Yes/no values are written as 0 or 1, and numbers in signed decimal. Both read back through
    // the kind the definition gives.
    text += std::string(kCustomPrefix) + narrowed(setting.key) + "=" + std::to_string(setting.value) + "\n";
  }
  return text;
}

// The text of plothost's plotter-configuration file: one KEY=VALUE a line (host/README.md
// describes it), read strictly against the settings a configuration starts from, and written.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "host/plotter_settings.h"

// Bounds of the file: a text past them is refused, never cut.
constexpr size_t kPlotterSettingsMaxBytes = size_t{64} << 10;
constexpr size_t kPlotterSettingsMaxLineBytes = 1024;

// Reads `text` over `defaults`: what a line sets replaces the default, the rest stays. Only the
// custom settings that `defaults` holds are known, each of its own kind. None, with `error` naming
// the line ("line 7: ..."), for a line that is not KEY=VALUE in printable ASCII, an unknown key, a
// key given twice, a value out of its range, or a text past the bounds.
std::optional<Plotter_Settings> parse_plotter_settings(std::string_view text, const Plotter_Settings& defaults,
                                                       std::string& error);

// The file's text for `settings`: a comment line, media, source, entry, dpi, then the custom
// settings in their order. None, with `error` set, when a name or value would not read back (a
// character outside printable ASCII, or "=" in a name).
std::optional<std::string> format_plotter_settings(const Plotter_Settings& settings, std::string& error);

// plothost's plotter-configuration file: read with every bound checked, written atomically.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "host/plotter_settings.h"
#include "host/text_input.h"

// Reads the configuration file `file` over `settings` (the settings a configuration starts from,
// Plotter_Settings as parse_plotter_settings takes them), which then hold what it says. Missing
// leaves `settings` as they were. Failed, with `error` naming the file and, for its content, the
// line ("FILE, line 7: ..."), leaves them as they were too.
Text_File_Read read_plotter_settings_file(const std::filesystem::path& file, Plotter_Settings& settings,
                                          std::string& error);

// The definition's settings (its configuration after the capabilities loaded: the model file's
// defaults) read over by the configuration file `file`. A missing file leaves the definition's
// settings when `missing_is_default`, and fails otherwise. None, with `error` set, when it fails.
std::optional<Plotter_Settings> configured_settings(const KT_Plotter_Definition& definition,
                                                    const std::filesystem::path& file, bool missing_is_default,
                                                    std::wstring& error);

// Writes `settings` to `file` (where its name leads, links followed): a new file beside it, flushed
// to the disk, then renamed over it, so that `file` holds either its old text or the whole new one.
// False, with `error` set, when a name cannot be written or the new file cannot be made, written
// or renamed (it is removed then).
bool write_plotter_settings_file(const std::filesystem::path& file, const Plotter_Settings& settings,
                                 std::string& error);

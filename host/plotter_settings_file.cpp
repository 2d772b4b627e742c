// The plotter-configuration file on disk.
#include "host/plotter_settings_file.h"

#include <optional>

#include "host/messages.h"
#include "host/output_file.h"
#include "host/plotter_settings_text.h"

// Too large, unreadable or missing files are reported by read_text_file, and its result is passed
// on unchanged.
Text_File_Read read_plotter_settings_file(const std::filesystem::path& file, Plotter_Settings& settings,
                                          std::string& error) {
  std::string text;
  const Text_File_Read read = read_text_file(file, kPlotterSettingsMaxBytes, "configuration", text, error);
  if (read != Text_File_Read::read) return read;
  // The current settings serve as defaults, so their custom items decide which custom keys the
  // file may hold. The result is kept apart, so `settings` stays untouched on failure.
  std::optional<Plotter_Settings> parsed = parse_plotter_settings(text, settings, error);
  if (!parsed) {
    // The file name is prefixed to the parser's "line N: ..." message.
    error = file.string() + ", " + error;
    return Text_File_Read::failed;
  }
  settings = std::move(*parsed);
  return Text_File_Read::read;
}

std::optional<Plotter_Settings> configured_settings(const KT_Plotter_Definition& definition,
                                                    const std::filesystem::path& file, bool missing_is_default,
                                                    std::wstring& error) {
  // The definition is read first because its custom items and their kinds are what the file is
  // parsed against.
  std::optional<Plotter_Settings> settings = settings_of(definition, error);
  if (!settings) return std::nullopt;
  std::string file_error;
  const Text_File_Read read = read_plotter_settings_file(file, *settings, file_error);
  if (read == Text_File_Read::failed) {
    error = wide_text(file_error);
    return std::nullopt;
  }
  // A missing file is an error only when the caller asks for one. A failed read, checked above, is
  // always an error.
  if (read == Text_File_Read::missing && !missing_is_default) {
    error = L"there is no configuration " + wide_text(file.string());
    return std::nullopt;
  }
  return settings;
}

bool write_plotter_settings_file(const std::filesystem::path& file, const Plotter_Settings& settings,
                                 std::string& error) {
  const std::optional<std::string> text = format_plotter_settings(settings, error);
  if (!text) return false;
  Output_File output;
  if (!output.open(file, error)) return false;
  // The file is finished and flushed to disk before the commit renames it into place, so a crash
  // cannot leave a renamed but empty file.
  output.write(text->data(), text->size());
  // The configuration holds the user's choices, which cannot be made again: on the disk before it
  // replaces the old one.
  return output.finish(error, Output_File::Keep::on_disk) && output.commit(error);
}

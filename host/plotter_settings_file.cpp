// The plotter-configuration file on disk.
#include "host/plotter_settings_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "host/plotter_settings_text.h"

namespace {

bool write_all(int descriptor, const std::string& text) {
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t count = write(descriptor, text.data() + written, text.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    written += static_cast<size_t>(count);
  }
  return true;
}

}  // namespace

Text_File_Read read_plotter_settings_file(const std::filesystem::path& file, Plotter_Settings& settings,
                                          std::string& error) {
  std::string text;
  const Text_File_Read read = read_text_file(file, kPlotterSettingsMaxBytes, "configuration", text, error);
  if (read != Text_File_Read::read) return read;
  std::optional<Plotter_Settings> parsed = parse_plotter_settings(text, settings, error);
  if (!parsed) {
    error = file.string() + ", " + error;
    return Text_File_Read::failed;
  }
  settings = std::move(*parsed);
  return Text_File_Read::read;
}

std::optional<Plotter_Settings> configured_settings(const KT_Plotter_Definition& definition,
                                                    const std::filesystem::path& file, bool missing_is_default,
                                                    std::wstring& error) {
  std::optional<Plotter_Settings> settings = settings_of(definition, error);
  if (!settings) return std::nullopt;
  std::string file_error;
  const Text_File_Read read = read_plotter_settings_file(file, *settings, file_error);
  if (read == Text_File_Read::failed) {
    error = std::filesystem::path(file_error).wstring();
    return std::nullopt;
  }
  if (read == Text_File_Read::missing && !missing_is_default) {
    error = L"there is no configuration " + file.wstring();
    return std::nullopt;
  }
  return settings;
}

bool write_plotter_settings_file(const std::filesystem::path& file, const Plotter_Settings& settings,
                                 std::string& error) {
  const std::optional<std::string> text = format_plotter_settings(settings, error);
  if (!text) return false;
  // The new file lies in the same folder, so that the rename replaces the old one in one step.
  const std::filesystem::path fresh = file.string() + ".new." + std::to_string(getpid());
  const int descriptor = open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) {
    error = "cannot make " + fresh.string() + ": " + std::strerror(errno);
    return false;
  }
  const bool written = write_all(descriptor, *text) && fsync(descriptor) == 0;
  const int saved_errno = errno;
  const bool closed = close(descriptor) == 0;
  if (!written || !closed) {
    error = "cannot write " + fresh.string() + ": " + std::strerror(written ? errno : saved_errno);
    unlink(fresh.c_str());
    return false;
  }
  if (rename(fresh.c_str(), file.c_str()) != 0) {
    error = "cannot replace " + file.string() + ": " + std::strerror(errno);
    unlink(fresh.c_str());
    return false;
  }
  return true;
}

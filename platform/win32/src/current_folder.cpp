// The current folder for relative names: the process's own until a test names another.
#include "current_folder.h"

#include <unistd.h>
#include <wchar.h>

#include <climits>
#include <mutex>

#include "os_path.h"
#include "stub_state.h"
#include "utf.h"

namespace {

// Holds the folder chosen with set_current_folder; every reader and writer of chosen below takes
// the mutex first.
struct Folder {
  std::mutex mutex;
  std::optional<std::string> chosen;  // an OS path; none: the process's working folder
};

// Allocated once and never deleted, so the folder stays usable while static objects are being
// destroyed.
Folder& folder() {
  static Folder& instance = *new Folder;
  return instance;
}

void forget() {
  Folder& f = folder();
  const std::lock_guard guard(f.mutex);
  f.chosen.reset();
}

// Hands forget to test_state::on_reset during static initialisation; the comma expression only
// gives the call a variable to initialise.
[[maybe_unused]] const bool registered = (test_state::on_reset(&forget), true);

std::optional<std::string> working_folder() {
  char buffer[PATH_MAX];
  // A working folder that getcwd cannot report, including one longer than the buffer, yields
  // nullopt.
  if (getcwd(buffer, sizeof buffer) == nullptr) return std::nullopt;
  return std::string(buffer);
}

std::optional<std::string> current_os_folder() {
  Folder& f = folder();
  const std::lock_guard guard(f.mutex);
  return f.chosen ? f.chosen : working_folder();
}

bool is_separator(wchar_t c) { return c == L'\\' || c == L'/'; }

}  // namespace

namespace win32_path {

std::optional<std::string> to_os_file_path(const wchar_t* path) {
  if (path == nullptr || path[0] == L'\0') return std::nullopt;
  // A leading separator, or ':' as the second character, goes to to_os_path as it stands, without
  // the current folder.
  if (is_separator(path[0]) || path[1] == L':') return to_os_path(path);  // absolute or drive-relative
  const size_t length = wcsnlen(path, kMaxOsPath);
  if (length >= kMaxOsPath) return std::nullopt;
  std::optional<std::string> name = win32_text::wide_to_utf8(std::wstring_view(path, length));
  std::optional<std::string> base = current_os_folder();
  if (!name || !base) return std::nullopt;
  for (char& c : *name) {
    if (c == '\\') c = '/';
  }
  // Exactly one '/' joins the two: base "/tmp/w" and name "out\a.prn" give "/tmp/w/out/a.prn".
  if (base->empty() || base->back() != '/') base->push_back('/');
  std::string osPath = *base + *name;
  if (osPath.size() >= kMaxOsPath) return std::nullopt;
  return osPath;
}

}  // namespace win32_path

namespace win32_stub {

bool set_current_folder(const std::wstring& path) {
  // An embedded NUL would cut the name short at c_str(), so such a path is refused.
  if (path.find(L'\0') != std::wstring::npos) return false;
  std::optional<std::string> osPath = win32_path::to_os_path(path.c_str());
  if (!osPath) return false;
  Folder& f = folder();
  const std::lock_guard guard(f.mutex);
  f.chosen = std::move(*osPath);
  return true;
}

}  // namespace win32_stub

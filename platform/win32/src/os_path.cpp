// Mapping this platform's paths onto the OS's file system.
#include "os_path.h"

#include <wchar.h>

#include <cstdlib>
#include <memory>

#include "stub_state.h"
#include "utf.h"

namespace win32_path {

namespace {

// A wide path longer than this cannot fit kMaxOsPath bytes; longer input is not even scanned.
constexpr size_t kMaxWidePath = kMaxOsPath - 1;

bool is_separator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool is_ascii_letter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// path[1] is read only when path[0] is a letter, so a one-character string stops at its
// terminator.
bool has_drive(const wchar_t* path) { return is_ascii_letter(path[0]) && path[1] == L':'; }

bool is_absolute(const wchar_t* path) {
  // Example: "C:\x", "C:/x" and "\x" are absolute; "C:x" and "x" are not.
  return path && (is_separator(path[0]) || (has_drive(path) && is_separator(path[2])));
}

}  // namespace

std::optional<std::string> to_os_path(const wchar_t* path) {
  if (!is_absolute(path)) return std::nullopt;
  // The scan stops at kMaxWidePath + 1, so an overlong path is detected without reading all of it.
  const size_t length = wcsnlen(path, kMaxWidePath + 1);
  if (length > kMaxWidePath) return std::nullopt;
  std::wstring_view rest(path, length);
  std::string root;
  if (has_drive(path)) {
    root = win32_stub::detail::drive_root(path[0]);
    // Trailing slashes are trimmed from the root, so root "/mnt/c/" with rest "\dir" gives
    // "/mnt/c/dir", not a double slash.
    rest.remove_prefix(2);
    while (!root.empty() && root.back() == '/') root.pop_back();
  }
  std::optional<std::string> tail = win32_text::wide_to_utf8(rest);
  if (!tail) return std::nullopt;
  // Done after conversion: in UTF-8 a '\\' byte is always the backslash itself, since multibyte
  // sequences use only bytes above 0x7F.
  for (char& c : *tail) {
    if (c == '\\') c = '/';
  }
  std::string osPath = root + *tail;
  // The check runs on the UTF-8 result with the root added, which can be longer than the wide
  // path.
  if (osPath.size() >= kMaxOsPath) return std::nullopt;
  return osPath;
}

std::optional<std::string> canonical_path(const std::string& osPath) {
  // realpath with a null buffer allocates its result, which unique_ptr frees; it fails for a file
  // that does not exist.
  const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(osPath.c_str(), nullptr), &std::free);
  if (!resolved) return std::nullopt;
  return std::string(resolved.get());
}

}  // namespace win32_path

// GetTempPathW: the OS's temporary folder (TMPDIR, else /tmp) in this platform's path form.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include <windows.h>

#include "stub_state.h"
#include "utf.h"

namespace {

// TMPDIR when it holds an absolute path, else "/tmp"; without trailing separators, with one "/"
// at the end.
std::string os_temp_folder() {
  const char* variable = std::getenv("TMPDIR");
  std::string folder = variable != nullptr && variable[0] == '/' ? variable : "/tmp";
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  return folder + "/";
}

// The platform path of an OS folder: under the drive whose root holds it (the longest such root,
// the first letter on a tie), else from the root. None when it is no UTF-8 text or holds a "\",
// which a platform path would read as a separator.
std::optional<std::wstring> platform_folder(const std::string& osFolder) {
  if (osFolder.find('\\') != std::string::npos) return std::nullopt;
  std::string drive;
  std::string rest = osFolder;
  size_t longest = 0;
  for (wchar_t letter = L'A'; letter <= L'Z'; ++letter) {
    std::string root = win32_stub::detail::drive_root(letter);
    while (!root.empty() && root.back() == '/') root.pop_back();
    if (root.empty() || root.size() <= longest || osFolder.compare(0, root.size(), root) != 0 ||
        osFolder[root.size()] != '/') {
      continue;
    }
    longest = root.size();
    drive = std::string(1, static_cast<char>(letter)) + ":";
    rest = osFolder.substr(root.size());
  }
  std::replace(rest.begin(), rest.end(), '/', '\\');
  return win32_text::utf8_to_wide(drive + rest);
}

}  // namespace

DWORD GetTempPathW(DWORD bufferLength, LPWSTR buffer) {
  std::optional<std::wstring> folder = platform_folder(os_temp_folder());
  if (!folder) folder = platform_folder("/tmp/");
  if (!folder) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return 0;
  }
  const DWORD needed = static_cast<DWORD>(folder->size() + 1);
  if (buffer == nullptr || bufferLength < needed) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return needed;
  }
  folder->copy(buffer, folder->size());
  buffer[folder->size()] = L'\0';
  SetLastError(ERROR_SUCCESS);
  return needed - 1;
}

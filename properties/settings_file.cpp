// Locating, reading and atomically rewriting the advanced definitions file.
#include "properties/settings_file.h"

#include <limits>

#include "properties/module_folder.h"
#include "properties/settings_limits.h"

// Only LocateSettingsFile fills these, and it empties both first, so a failed locate leaves them
// empty instead of pointing at an earlier folder.
std::wstring SettingsFolder;
std::wstring SettingsFilePath;
std::string SettingsText;

namespace {

constexpr DWORD kFolderQuerySize = 2048;

// GetTempPathW returns the number of characters copied, without the terminator. A result of
// kFolderQuerySize or more is the size it would need, so it means the folder did not fit.
std::optional<std::wstring> temp_folder() {
  wchar_t folder[kFolderQuerySize];
  const DWORD length = GetTempPathW(kFolderQuerySize, folder);
  if (length == 0 || length >= kFolderQuerySize) return std::nullopt;  // none, or too long to hold
  return std::wstring(folder, length);
}

}  // namespace

bool LocateSettingsFile(HostVersion host, HINSTANCE self) {
  SettingsFolder.clear();
  SettingsFilePath.clear();
  // Host major 12 or later takes the temporary folder, while 11.1, for example, takes the module's
  // folder. Either way an absent or empty folder fails the locate.
  const std::optional<std::wstring> folder = host.major >= 12 ? temp_folder() : ModuleFolder(self);
  if (!folder || folder->empty()) return false;
  const std::wstring path = *folder + kSettingsFileName;
  // This leaves room for the terminator that kSettingsFilePathSize counts: a path of 1023
  // characters fits and one of 1024 does not.
  if (path.size() >= kSettingsFilePathSize) return false;
  SettingsFolder = *folder;
  SettingsFilePath = path;
  return true;
}

HANDLE OpenFileForRead(const wchar_t* path) {
  return CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
}

HANDLE CreateFileForWrite(const wchar_t* path) {
  return CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_NEW, 0,
                     nullptr);
}

unsigned long WriteFileExact(HANDLE file, const void* bytes, unsigned long count) {
  if (count > std::numeric_limits<DWORD>::max()) return 0;
  DWORD written = 0;
  const BOOL done = WriteFile(file, bytes, static_cast<DWORD>(count), &written, nullptr);
  // A partial write counts as failure, so the result is either the full count or 0 and never the
  // partial byte count.
  return done && written == count ? count : 0;
}

void CloseFileHandle(HANDLE file) { CloseHandle(file); }

std::optional<std::string> ReadSettingsFile(const wchar_t* path) {
  const HANDLE file = OpenFileForRead(path);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  // Bounded: one byte short of the limit still fits; reaching it makes the text invalid.
  std::string text(kSettingsTextLimit, '\0');
  size_t got = 0;
  while (got < text.size()) {
    DWORD read = 0;
    // Each call asks only for the space still left in the buffer. Reading ends when the buffer is
    // full or ReadFile reports end of file by reading zero bytes.
    if (!ReadFile(file, text.data() + got, static_cast<DWORD>(text.size() - got), &read, nullptr)) {
      got = 0;  // a failed read leaves an empty text
      break;
    }
    if (read == 0) break;
    got += read;
  }
  // The handle is closed before any resizing, so every path after a successful open releases it.
  CloseFileHandle(file);
  text.resize(got);
  if (const size_t zero = text.find('\0'); zero != std::string::npos) text.resize(zero);  // a zero byte ends it
  return text;
}

bool WriteSettingsFile(const wchar_t* path, std::string_view text) {
  // The new file sits beside the target, so the final MoveFileExW renames within the same folder.
  const std::wstring fresh = std::wstring(path) + L".new";
  DeleteFileW(fresh.c_str());  // left over from an earlier attempt that could not finish
  const HANDLE file = CreateFileForWrite(fresh.c_str());
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool written = WriteFileExact(file, text.data(), text.size()) == text.size();
  // Closed before the rename, because the handle was opened without delete sharing, which renaming
  // the open file would need.
  CloseFileHandle(file);
  if (written && MoveFileExW(fresh.c_str(), path, MOVEFILE_REPLACE_EXISTING)) return true;
  // Reached after a failed write or a failed rename; the file at path has not been touched.
  DeleteFileW(fresh.c_str());
  return false;
}

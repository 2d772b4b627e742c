// Splitting the plot's output path into the parts that the page job and the copy spool use.
#include "driver/output_path.h"

#include <windows.h>

#include <cwchar>
#include <vector>

namespace {

inline constexpr wchar_t kSpoolName[] = L"zarvo";
inline constexpr wchar_t kSpoolExtension[] = L"cpy";

struct Path_Parts {
  std::wstring drive;
  std::wstring folder;
  std::wstring file;  // name and extension
};

// The parts of `path`, split with room for a part as long as the whole path, so that no path is
// refused or cut here; the callers apply their own limits.
std::optional<Path_Parts> split(const wchar_t* path) {
  if (path == nullptr) return Path_Parts{};
  const size_t size = std::wcslen(path) + 1;
  std::vector<wchar_t> drive(size), folder(size), name(size), extension(size);
  if (_wsplitpath_s(path, drive.data(), size, folder.data(), size, name.data(), size, extension.data(), size) != 0) {
    return std::nullopt;
  }
  return Path_Parts{drive.data(), folder.data(), std::wstring(name.data()) + extension.data()};
}

}  // namespace

bool output_path_names_file(const wchar_t* output_path) {
  const std::optional<Path_Parts> parts = split(output_path);
  return parts && !parts->file.empty();
}

std::optional<std::wstring> copy_spool_path(const wchar_t* output_path) {
  const std::optional<Path_Parts> parts = split(output_path);
  if (!parts || parts->drive.size() >= _MAX_DRIVE || parts->folder.size() >= _MAX_DIR) return std::nullopt;
  wchar_t path[MAX_PATH];
  if (_wmakepath_s(path, MAX_PATH, parts->drive.c_str(), parts->folder.c_str(), kSpoolName, kSpoolExtension) != 0) {
    return std::nullopt;
  }
  return std::wstring(path);
}

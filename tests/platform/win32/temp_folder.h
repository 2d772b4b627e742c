// A temporary folder for tests that need real files; it removes itself with its contents.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder itself, or a path inside it.
  std::filesystem::path path(std::wstring_view relative = {}) const;
  // The same as wide text, as the Windows API takes it.
  std::wstring wide(std::wstring_view relative = {}) const;

  // Copies `source` to `relative` (folders made as needed); answers the copy's wide path.
  std::wstring copy_in(const std::filesystem::path& source, std::wstring_view relative) const;
  // Writes `bytes` to `relative`; answers its wide path.
  std::wstring write(std::wstring_view relative, const std::vector<unsigned char>& bytes) const;

 private:
  std::filesystem::path root_;
};

// A path as wide text (UTF-32 on this system).
std::wstring to_wide(const std::filesystem::path& path);

// A temporary folder in which a test lays out files (a plug-in folder, a host folder...); it is
// removed with everything in it when the layout goes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The whole content of the file at `path`; empty when it cannot be read.
std::string file_bytes(const std::filesystem::path& path);

class TempLayout {
 public:
  TempLayout();
  ~TempLayout();
  TempLayout(const TempLayout&) = delete;
  TempLayout& operator=(const TempLayout&) = delete;

  const std::filesystem::path& root() const { return m_root; }
  std::filesystem::path path(const std::string& relative) const { return m_root / relative; }
  // path(relative) as the wide text the platform calls take; any UTF-8 name converts.
  std::wstring wide(const std::string& relative) const;
  // Copies `source` to `relative`, creating the folders on the way; answers the new path.
  std::filesystem::path copy(const std::filesystem::path& source, const std::string& relative) const;
  // Writes `content` to `relative`, creating the folders on the way; answers the new path.
  std::filesystem::path write(const std::string& relative, const std::string& content) const;
  // The same for raw bytes (a module file, a broken section...).
  std::filesystem::path write_bytes(const std::string& relative, const std::vector<unsigned char>& bytes) const;

 private:
  std::filesystem::path write_data(const std::string& relative, const char* data, size_t size) const;

  std::filesystem::path m_root;
};

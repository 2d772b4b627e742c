// A temporary folder in which a test lays out files (a plug-in folder, a host folder...); it is
// removed with everything in it when the layout goes.
#pragma once

#include <filesystem>
#include <string>

class TempLayout {
 public:
  TempLayout();
  ~TempLayout();
  TempLayout(const TempLayout&) = delete;
  TempLayout& operator=(const TempLayout&) = delete;

  const std::filesystem::path& root() const { return m_root; }
  std::filesystem::path path(const std::string& relative) const { return m_root / relative; }
  // Copies `source` to `relative`, creating the folders on the way; answers the new path.
  std::filesystem::path copy(const std::filesystem::path& source, const std::string& relative) const;
  // Writes `content` to `relative`, creating the folders on the way; answers the new path.
  std::filesystem::path write(const std::string& relative, const std::string& content) const;

 private:
  std::filesystem::path m_root;
};

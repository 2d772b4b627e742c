// A scratch folder for tests that compile files; removed with everything in it at the end.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace rc_test {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes `content` to `name` inside the folder (creating sub-folders) and answers its path.
  std::string write(const std::string& name, std::string_view content) const;

 private:
  std::filesystem::path path_;
};

}  // namespace rc_test

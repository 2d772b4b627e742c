// A temporary file that holds the current fuzz input, for readers that take a file rather than bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz {

// `path` as the platform calls take it; throws std::runtime_error for a name that is not ASCII.
std::wstring platform_path(const std::filesystem::path& path);

class Input_File {
 public:
  // Makes `relative` (folders created on the way) in a new temporary folder of this process.
  explicit Input_File(const std::string& relative);
  ~Input_File();
  Input_File(const Input_File&) = delete;
  Input_File& operator=(const Input_File&) = delete;

  // Replaces the file's content with `size` bytes at `data`; false when it cannot be written.
  bool write(const uint8_t* data, std::size_t size) const;

  const std::filesystem::path& folder() const { return m_folder; }
  const std::filesystem::path& path() const { return m_path; }
  std::wstring platform_path() const { return fuzz::platform_path(m_path); }

 private:
  std::filesystem::path m_folder;
  std::filesystem::path m_path;
};

}  // namespace fuzz

// The temporary file of the fuzz input: one folder per process, removed when the process ends.
#include "input_file.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace fuzz {

// Creates a fresh folder: mkdtemp fills in the trailing XXXXXX in the writable string and throws
// nothing, so a null result becomes the runtime_error. The parent folders of `relative`, such as
// "plotters/en/" for a nested name, are created before any write.
Input_File::Input_File(const std::string& relative) {
  std::string folder = (std::filesystem::temp_directory_path() / "lx9r-fuzz-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) throw std::runtime_error("no temporary folder");
  m_folder = folder;
  m_path = m_folder / relative;
  std::filesystem::create_directories(m_path.parent_path());
}

Input_File::~Input_File() {
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing when the folder cannot be removed.
  std::filesystem::remove_all(m_folder, ignored);
}

bool Input_File::write(const uint8_t* data, std::size_t size) const {
  FILE* file = std::fopen(m_path.c_str(), "wb");
  if (file == nullptr) return false;
  // An empty input leaves an empty file without calling fwrite.
  const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
  // The fclose result also counts, since buffered bytes may fail to reach the file only there.
  return std::fclose(file) == 0 && written;
}

std::wstring platform_path(const std::filesystem::path& path) {
  std::wstring wide;
  for (const char c : path.string()) {
    // Each byte is widened to one wchar_t as it stands, which gives the right character only for
    // ASCII.
    if (static_cast<unsigned char>(c) > 0x7F) throw std::runtime_error("temporary folder with a non-ASCII name");
    wide.push_back(static_cast<wchar_t>(c));
  }
  return wide;
}

}  // namespace fuzz

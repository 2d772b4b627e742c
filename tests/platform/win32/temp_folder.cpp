// Temporary folders for the tests.
#include "temp_folder.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// Widens each wchar_t to char32_t, which matches only because wchar_t holds UTF-32 code points
// here.
fs::path from_wide(std::wstring_view text) { return fs::path(std::u32string(text.begin(), text.end())); }

}  // namespace

std::wstring to_wide(const fs::path& path) {
  const std::u32string text = path.u32string();
  return std::wstring(text.begin(), text.end());
}

// mkdtemp replaces the XXXXXX in place and creates a folder with a unique name. On failure it
// returns null and the constructor throws.
TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "win32_tests.XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  root_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing. A folder that cannot be removed is
  // left behind without notice.
  fs::remove_all(root_, ignored);
}

fs::path TempFolder::path(std::wstring_view relative) const {
  // An empty relative path gives the root folder itself.
  return relative.empty() ? root_ : root_ / from_wide(relative);
}

std::wstring TempFolder::wide(std::wstring_view relative) const { return to_wide(path(relative)); }

std::wstring TempFolder::copy_in(const fs::path& source, std::wstring_view relative) const {
  const fs::path target = path(relative);
  // Missing parent folders are created first, and an existing target is overwritten.
  fs::create_directories(target.parent_path());
  fs::copy_file(source, target, fs::copy_options::overwrite_existing);
  return to_wide(target);
}

std::wstring TempFolder::write(std::wstring_view relative, const std::vector<unsigned char>& bytes) const {
  const fs::path target = path(relative);
  fs::create_directories(target.parent_path());
  std::ofstream out(target, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The stream is checked after the write, so failing to open the file or to write to it both
  // throw.
  if (!out) throw std::runtime_error("cannot write " + target.string());
  return to_wide(target);
}

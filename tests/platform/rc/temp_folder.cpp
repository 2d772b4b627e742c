// Scratch folders under the system's temporary folder.
#include "temp_folder.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace rc_test {

// mkdtemp replaces the trailing XXXXXX of the pattern in place and creates the folder, so the
// pattern must be a mutable string. It is copied into path_ only after success, and a failure
// throws, so no TempFolder exists without its folder.
TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "rc_tests.XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
}

// Errors go into an error_code rather than an exception because a destructor must not throw; a
// folder that cannot be removed is left behind.
TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

// Sub-folders named in `name` are created first. The file is written in binary, so the bytes land
// unchanged. A failed open or write leaves the stream failed and throws.
std::string TempFolder::write(const std::string& name, std::string_view content) const {
  const std::filesystem::path file = path_ / name;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
  return file.string();
}

}  // namespace rc_test

// Temporary folder layouts for tests.
#include "host/test_support/temp_layout.h"

#include "host/test_support/staged.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

// When the file cannot be opened, the insertion of the unopened buffer copies nothing, so the
// answer is an empty string rather than an exception.
std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// mkdtemp replaces the trailing XXXXXX in `pattern` itself, so after a successful call the array
// holds the name of the folder it created.
TempLayout::TempLayout() {
  // Short paths: the platform's paths are limited to 260 characters.
  char pattern[] = "/tmp/lx9r-XXXXXX";
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("cannot create a temporary folder");
  m_root = pattern;
}

// Uses the error_code overload so that the destructor never throws; a folder that cannot be
// removed is left behind silently.
TempLayout::~TempLayout() {
  std::error_code ignored;
  std::filesystem::remove_all(m_root, ignored);
}

std::wstring TempLayout::wide(const std::string& relative) const { return ::wide(path(relative)); }

// overwrite_existing lets a test copy onto a file it laid out earlier; any other failure of
// copy_file throws filesystem_error.
std::filesystem::path TempLayout::copy(const std::filesystem::path& source, const std::string& relative) const {
  std::filesystem::path target = path(relative);
  std::filesystem::create_directories(target.parent_path());
  std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing);
  return target;
}

std::filesystem::path TempLayout::write(const std::string& relative, const std::string& content) const {
  return write_data(relative, content.data(), content.size());
}

std::filesystem::path TempLayout::write_bytes(const std::string& relative,
                                              const std::vector<unsigned char>& bytes) const {
  return write_data(relative, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The single check after the write also catches a failed open, because writing to an unopened
// stream sets its failure state.
std::filesystem::path TempLayout::write_data(const std::string& relative, const char* data, size_t size) const {
  std::filesystem::path target = path(relative);
  std::filesystem::create_directories(target.parent_path());
  std::ofstream out(target, std::ios::binary);
  out.write(data, static_cast<std::streamsize>(size));
  if (!out) throw std::runtime_error("cannot write " + target.string());
  return target;
}

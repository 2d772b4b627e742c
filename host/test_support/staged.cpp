// Paths of the staged host installation, fixed by the build.
#include "host/test_support/staged.h"

namespace staged {

std::filesystem::path host_dir() { return LX9R_STAGE_DIR; }
std::filesystem::path plugin_file() { return std::filesystem::path(LX9R_STAGE_PLUGIN_DIR) / LX9R_PLUGIN_FILE; }
std::filesystem::path resource_file() {
  return std::filesystem::path(LX9R_STAGE_RESOURCE_DIR) / LX9R_RESOURCE_FILE;
}
std::string plugin_file_name() { return LX9R_PLUGIN_FILE; }
std::string resource_file_name() { return LX9R_RESOURCE_FILE; }
std::string resource_subfolder() {
  std::string relative = std::filesystem::path(LX9R_STAGE_RESOURCE_DIR).lexically_relative(LX9R_STAGE_PLUGIN_DIR).string();
  return relative == "." ? "" : relative + "/";
}

}  // namespace staged

// Through UTF-32: path::wstring() goes by the C locale and throws on non-ASCII names.
std::wstring wide(const std::filesystem::path& path) {
  const std::u32string text = path.u32string();
  return std::wstring(text.begin(), text.end());
}

// Compiles a resource script file and the bitmap files it names into a resource section.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace win32_rc {

inline constexpr size_t kMaxScriptBytes = size_t{1} << 20;
inline constexpr size_t kMaxBitmapFileBytes = size_t{16} << 20;

struct CompileResult {
  std::vector<unsigned char> section;
  std::vector<std::string> inputs;  // the script, then each bitmap file read, as paths
};

// Compiles `script_path`. A relative bitmap file name is looked up in the script's folder, then in
// each of `search_dirs` in order. Throws CompileError with "file:line: " for every fault of the
// script or of a bitmap file.
CompileResult compile_file(const std::string& script_path, const std::vector<std::string>& search_dirs);

}  // namespace win32_rc

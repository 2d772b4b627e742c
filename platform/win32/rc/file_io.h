// Bounded reading and all-or-nothing writing of the compiler's files.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace win32_rc {

// The whole content of the regular file `path`. Throws CompileError ("path: ...") when it cannot be
// opened or read, is not a regular file, or is larger than `max_size` bytes.
std::string read_file(const std::string& path, size_t max_size);

// Writes `content` to `path` through a temporary file renamed into place, so a failed run never
// leaves a partial output. Throws CompileError on failure.
void write_file(const std::string& path, std::string_view content);

}  // namespace win32_rc

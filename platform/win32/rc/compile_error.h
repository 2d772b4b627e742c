// The one failure the compiler reports: a message that starts with "file:line: ".
#pragma once

#include <stdexcept>
#include <string>

namespace win32_rc {

class CompileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws a CompileError reading "file:line: message" (just "file: message" for line 0).
[[noreturn]] void fail_at(const std::string& file, int line, const std::string& message);

}  // namespace win32_rc

// Formatting of compiler messages.
#include "compile_error.h"

namespace win32_rc {

void fail_at(const std::string& file, int line, const std::string& message) {
  if (line > 0) throw CompileError(file + ":" + std::to_string(line) + ": " + message);
  throw CompileError(file + ": " + message);
}

}  // namespace win32_rc

// Dependency list formatting.
#include "depfile.h"

namespace win32_rc {

namespace {

std::string escape(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == ' ' || c == '#') out += '\\';
    if (c == '$') out += '$';
    out += c;
  }
  return out;
}

}  // namespace

// Each input goes on its own backslash-continued line after the target.
std::string make_depfile(const std::string& target, const std::vector<std::string>& inputs) {
  std::string out = escape(target) + ":";
  for (const std::string& input : inputs) out += " \\\n  " + escape(input);
  return out + "\n";
}

}  // namespace win32_rc

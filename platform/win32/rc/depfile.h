// Writes the make-style dependency list that tells the build which files an output was made from.
#pragma once

#include <string>
#include <vector>

namespace win32_rc {

// "target: input input ...\n" with blanks, '#' and '$' escaped for make and ninja.
std::string make_depfile(const std::string& target, const std::vector<std::string>& inputs);

}  // namespace win32_rc

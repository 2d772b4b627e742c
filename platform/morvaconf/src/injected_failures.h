// The stand-in's side of the injected failures of morvaconf_stub: asking whether this call fails.
#pragma once

#include <cstdint>
#include <string>

namespace morvaconf_detail {

// True when the test state made this call of the operation `name` fail; the failure is used up.
bool injected_failure(const std::string& name);
// How many of `size` bytes this KT_Plotter_IO::write may accept: `size`, or fewer when the test
// state injected a short write for this call (which is then used up).
int32_t short_write_limit(int32_t size);

}  // namespace morvaconf_detail

// The stand-in's side of its injected failures (morvaconf_stub/state.h): asking whether this call fails.
#pragma once

#include <cstdint>
#include <string>

namespace morvaconf_detail {

// True when the test state makes this call of the operation `name` fail.
bool injected_failure(const std::string& name);
// How many of `size` bytes this KT_Plotter_IO::write may accept: `size`, or fewer when the test
// state makes this call a short write.
int32_t short_write_limit(int32_t size);

}  // namespace morvaconf_detail

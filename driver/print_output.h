// The print module's output callback, through which its printer commands reach the plotter output
// and the copy spool.
#pragma once

#include <cstdint>

// Hands `size` bytes at `data` to current_driver's write_print_data (when there is a current
// driver; its answer is not looked at) and to copy_spool (when it records). Null data or a size of
// 0 or less hands nothing on. Always answers 1; `context` is not looked at.
int32_t print_module_output_callback(int32_t context, const void* data, int32_t size);

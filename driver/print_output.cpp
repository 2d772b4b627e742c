// The print module's output callback.
#include "driver/print_output.h"

#include <type_traits>

#include "driver/copy_spool.h"
#include "driver/current_driver.h"
#include "driver/print_blocks.h"
#include "driver/raster.h"

static_assert(std::is_same_v<decltype(&print_module_output_callback), PrintOutputCallback>,
              "the module block takes this callback");

int32_t print_module_output_callback(int32_t, const void* data, int32_t size) {
  // A piece the module cannot have meant is dropped rather than read from.
  if (data == nullptr || size <= 0) return 1;
  if (current_driver != nullptr) current_driver->write_print_data(data, size);
  copy_spool.record(data, size);
  return 1;
}

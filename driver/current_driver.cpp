// The process-wide current driver.
#include "driver/current_driver.h"

RASTER_Driver* current_driver = nullptr;

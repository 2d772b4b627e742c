// current_driver: the process-wide device that is drawing the current page, through which the
// print module's output reaches the plotter output.
#pragma once

class RASTER_Driver;

// Null until a draw hook names its device.
extern RASTER_Driver* current_driver;

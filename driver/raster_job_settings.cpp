// The job settings and parameter blocks of the print-module job. The job itself is not built yet,
// so these read and fill nothing.
#include "driver/raster.h"

void RASTER_Driver::read_color_output() {}

void RASTER_Driver::read_media_source() {}

void RASTER_Driver::read_paper_size() {}

void RASTER_Driver::read_copies() {}

void RASTER_Driver::fill_job_info(PrintJobInfo*) {}

void RASTER_Driver::fill_media_info(float, float, int32_t, PrintJobInfo*) {}

void RASTER_Driver::fill_adjust_info(PrintAdjustInfo*) {}

void RASTER_Driver::fill_print_mode_info(PrintModeInfo*) {}

void RASTER_Driver::fill_module_info(PrintModuleInfo*) {}

void RASTER_Driver::fill_page_info(PrintPageInfo*) {}

// The device's output side: the current driver, the abort test and the writing of print data.
#include "driver/current_driver.h"
#include "driver/raster.h"

int32_t RASTER_Driver::abort_requested() {
  return m_abort_monitor != nullptr && m_abort_monitor->query_abort(KT_Abort_Monitor::QUERY_CANCELLED) != 0 ? 1 : 0;
}

void RASTER_Driver::set_current_driver(RASTER_Driver* device) { current_driver = device; }

int32_t RASTER_Driver::write_print_data(const void* data, int32_t size) {
  if (m_write_failed != 0) return 0;  // the page already lost data: write no more of it
  const int32_t written = m_plotter_io.get() != nullptr ? m_plotter_io->write(data, size) : 0;
  if (written == size) return 0;
  if (m_abort_monitor != nullptr) m_abort_monitor->query_abort(KT_Abort_Monitor::QUERY_WRITE_FAILED);
  m_write_failed = 1;
  return 1;
}

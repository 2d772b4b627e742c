// The abort monitor's answers: cancellation when set, at a chosen query, or after a failed write.
#include "morvaconf/kt_abort_monitor.h"

KT_Abort_Monitor::~KT_Abort_Monitor() = default;

int32_t KT_Abort_Monitor::query_abort(int32_t query) noexcept {
  switch (query) {
    case QUERY_CANCELLED:
      ++m_cancel_queries;
      if (m_cancel_in > 0 && --m_cancel_in == 0) m_cancelled = true;
      return m_cancelled ? 1 : 0;
    case QUERY_WRITE_FAILED:
      ++m_failed_writes;
      m_cancelled = true;  // the plot's output is lost: the host stops it
      return 0;
    default:
      return 0;
  }
}

void KT_Abort_Monitor::set_cancelled(bool cancelled) noexcept {
  m_cancelled = cancelled;
  m_cancel_in = 0;
}

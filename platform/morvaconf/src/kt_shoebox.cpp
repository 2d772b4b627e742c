// The shoebox, the Trelcad shoebox with its shared abort monitor, and the monitor's answers.
#include "morvaconf/kt_shoebox.h"

#include "part_copy.h"

KT_Abort_Monitor::~KT_Abort_Monitor() = default;

int32_t KT_Abort_Monitor::query_abort(int32_t query) noexcept {
  switch (query) {
    case QUERY_CANCELLED:
      ++m_cancel_queries;
      if (m_cancel_in > 0 && --m_cancel_in == 0) m_cancelled = true;
      return m_cancelled ? 1 : 0;
    case QUERY_WRITE_FAILED:
      ++m_failed_writes;
      return 0;
    default:
      return 0;
  }
}

void KT_Abort_Monitor::set_cancelled(bool cancelled) noexcept {
  m_cancelled = cancelled;
  m_cancel_in = 0;
}

KT_Trelcad_Shoebox::KT_Trelcad_Shoebox()
    : m_abort_monitor(morvaconf_detail::new_part<KT_Abort_Monitor>()) {}

KT_Trelcad_Shoebox::~KT_Trelcad_Shoebox() = default;

KT_Shoebox::KT_Shoebox(const KT_Shoebox& other)
    : KT_Copyable(other), m_application(morvaconf_detail::part_copy(other.m_application)) {}

KT_Shoebox::~KT_Shoebox() = default;

void KT_Shoebox::set_application_shoebox(const KT_Trelcad_Shoebox* application) {
  m_application = morvaconf_detail::setter_copy(application, L"KT_Shoebox::set_application_shoebox");
}

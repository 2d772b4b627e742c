// The shoebox and the Trelcad shoebox with its shared abort monitor.
#include "morvaconf/kt_shoebox.h"

#include "part_copy.h"

KT_Trelcad_Shoebox::KT_Trelcad_Shoebox()
    : m_abort_monitor(morvaconf_detail::new_part<KT_Abort_Monitor>()) {}

KT_Trelcad_Shoebox::~KT_Trelcad_Shoebox() = default;

KT_Shoebox::KT_Shoebox(const KT_Shoebox& other)
    : KT_Copyable(other), m_application(morvaconf_detail::part_copy(other.m_application)) {}

KT_Shoebox::~KT_Shoebox() = default;

void KT_Shoebox::set_application_shoebox(const KT_Trelcad_Shoebox* application) {
  // Keeps a clone, and null empties it. A failed copy throws KT_Error 100 and keeps the old
  // application shoebox.
  m_application = morvaconf_detail::setter_copy(application, L"KT_Shoebox::set_application_shoebox");
}

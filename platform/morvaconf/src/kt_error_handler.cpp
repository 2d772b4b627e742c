// The standard error handler: the message ids of the failures reported to it.
#include "morvaconf/kt_error_handler.h"

KT_Std_Error_Handler::~KT_Std_Error_Handler() = default;

void KT_Std_Error_Handler::report(const KT_Exception& failure) {
  m_message_ids.push_back(failure.get_message_id());
}

int32_t KT_Std_Error_Handler::get_message_id(int index) const noexcept {
  if (index < 0 || index >= get_report_count()) return 0;
  return m_message_ids[static_cast<std::size_t>(index)];
}

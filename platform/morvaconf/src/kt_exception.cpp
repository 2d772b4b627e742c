// The host's part of the failure records: destructor and what.
#include "morvaconf/kt_exception.h"

KT_Exception::~KT_Exception() { delete[] m_narrow_origin; }

const char* KT_Exception::what() const noexcept {
  return m_narrow_origin != nullptr ? m_narrow_origin : "";
}

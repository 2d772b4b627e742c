// The failure record of a copying setter that could not copy its part.
#include "part_copy.h"

#include "morvaconf/kt_exception.h"

namespace morvaconf_detail {

std::string operation_name(const wchar_t* origin) {
  std::string name;
  for (const wchar_t* at = origin; *at != L'\0'; ++at) {
    name += *at >= 0x20 && *at < 0x7F ? static_cast<char>(*at) : '?';
  }
  return name;
}

void throw_copy_failure(const wchar_t* origin) {
  // The message id of an allocation failure; this library has no message texts of its own.
  throw KT_Error(nullptr, 100, origin, L"copy", L"morvaconf");
}

}  // namespace morvaconf_detail

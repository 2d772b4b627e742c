// extract_compound_str_ex: splits "first|second" into its two parts.
#include <cwchar>

#include "morvamdl/pm_object.h"

// Both outputs are cleared first, so every false return leaves them empty. True needs exactly one
// '|' with text on each side: "a|b" gives "a" and "b", while "|b", "a|" and "a|b|c" fail.
bool extract_compound_str_ex(const wchar_t* compound, KT_String& first, KT_String& second) {
  first.copy(L"");
  second.copy(L"");
  if (compound == nullptr) return false;
  const std::size_t length = wcsnlen(compound, PM_COMPOUND_LIMIT + 1);
  if (length > PM_COMPOUND_LIMIT) return false;
  const wchar_t* bar = std::wcschr(compound, L'|');
  if (bar == nullptr || std::wcschr(bar + 1, L'|') != nullptr) return false;
  const std::size_t first_length = static_cast<std::size_t>(bar - compound);
  if (first_length == 0 || first_length + 1 == length) return false;
  const std::wstring head(compound, first_length);
  first.copy(head.c_str());
  second.copy(bar + 1);
  return true;
}

// The host language that GetLanguage answers, and the test state's reset.
#include <morvaloc.h>
#include <morvaloc_stub/state.h>

#include "help_log.h"

namespace {
std::wstring& language() {
  static std::wstring value = L"en";
  return value;
}
}  // namespace

const wchar_t* GetLanguage() { return language().c_str(); }

namespace morvaloc_stub {
void set_language(const std::wstring& value) { language() = value; }
void reset() {
  language() = L"en";
  help_log().clear();
}
}  // namespace morvaloc_stub

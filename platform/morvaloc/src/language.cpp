// The host language that GetLanguage answers, and the reset the stand-in registers.
#include <morvaloc.h>
#include <morvaloc_stub/state.h>

#include "help_log.h"

namespace {

std::wstring& language() {
  static std::wstring value = L"en";
  return value;
}

void forget() {
  language() = L"en";
  help_log().clear();
}

[[maybe_unused]] const bool registered = (test_state::on_reset(&forget), true);

}  // namespace

const wchar_t* GetLanguage() { return language().c_str(); }

namespace morvaloc_stub {
void set_language(const std::wstring& value) { language() = value; }
}  // namespace morvaloc_stub

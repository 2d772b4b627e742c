// The print module's error texts.
#include "driver/print_module_error_text.h"

namespace {

struct Error_Text {
  int32_t code;
  const wchar_t* text;
};

// Scanned front to back; each code appears once, so the order of the entries does not change any
// answer.
constexpr Error_Text kErrorTexts[] = {
    {-2, L"API Call Procedure Violation"},
    {-4, L"Failed to write to memory."},
    {-5, L"Incorrect handle used."},
    {-10, L"An error has occurred. The cause cannot be identified."},
    {-15, L"Spooler Error"},
};

constexpr const wchar_t* kOtherError = L"Other Error";

}  // namespace

const wchar_t* print_module_error_text(int32_t code) noexcept {
  for (const Error_Text& entry : kErrorTexts) {
    if (entry.code == code) return entry.text;
  }
  // Also reached for 0 and positive codes, and for gaps such as -3 that the table skips.
  return kOtherError;
}

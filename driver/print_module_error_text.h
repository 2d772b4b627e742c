// The texts that a failure record of the page job names for a print module's error code.
#pragma once

#include <cstdint>

// "API Call Procedure Violation" (-2), "Failed to write to memory." (-4), "Incorrect handle used."
// (-5), "An error has occurred. The cause cannot be identified." (-10), "Spooler Error" (-15), and
// "Other Error" for any other code. A static text.
const wchar_t* print_module_error_text(int32_t code) noexcept;

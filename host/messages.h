// plothost's texts for people: command-line words and names taken as wide text, and messages that
// no name can forge a line of.
#pragma once

#include <string>
#include <string_view>

// `bytes` (UTF-8, as the system gives names and arguments) as wide text; a byte that is no part of
// UTF-8 becomes U+DC80 plus the byte, so that nothing is lost and printable shows it.
std::wstring wide_text(std::string_view bytes);

// `text` with every control character shown as an escape (\n, \t, \r, \x1b...), as is any byte that
// was no UTF-8 (\xff), so that it prints on one line and says what it holds.
std::wstring printable(std::wstring_view text);

// Prints "plothost: MESSAGE" (printable) on standard error and answers 1, the failure status.
int fail(const std::wstring& message);
int fail(const std::string& message);

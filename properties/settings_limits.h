// How long the texts of the advanced definitions file may be, in bytes with the terminating zero
// counted as the in-memory buffers count them. A text that the system writes stays well inside;
// one from outside (edited by hand or imported) that reaches a limit counts as invalid.
#pragma once

#include <cstddef>

inline constexpr size_t kSettingsTextLimit = 34816;  // the whole text
inline constexpr size_t kSectionTextLimit = 8192;    // the content of "<dpi360>" or "<dpi720>"
inline constexpr size_t kEntryTextLimit = 1024;      // the content of one "<paperNN>"
inline constexpr size_t kValueTextLimit = 100;       // the content of one value tag

// A text of `length` bytes fits a buffer of `limit` bytes together with its terminating zero.
constexpr bool FitsLimit(size_t length, size_t limit) { return length < limit; }

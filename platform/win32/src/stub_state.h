// What the rest of the stand-in reads from and writes to the test state (win32_stub/state.h).
#pragma once

#include <windows.h>

#include <string>

#include "win32_stub/state.h"

namespace win32_stub::detail {

// The OS folder that drive `letter` maps onto ("/" unless a test set another).
std::string drive_root(wchar_t letter);

void record_load_attempt(LoadAttempt attempt);

// Records a message box and answers what MessageBoxW is to answer.
int record_message_box(MessageBoxRecord box);

}  // namespace win32_stub::detail

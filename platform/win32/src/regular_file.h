// Opening an OS path that must name a regular file, without blocking on a pipe or device.
#pragma once

#include <string>

namespace win32_file {

// open(2) of `osPath` with `flags` (mode 0666 when it creates), refused unless the result is a
// regular file. Answers the descriptor (blocking again, close-on-exec), or -1 with errno set:
// EACCES for a folder, pipe or device, which never block the open.
int open_regular_file(const std::string& osPath, int flags);

}  // namespace win32_file

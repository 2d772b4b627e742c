// ExportAllowed: whether the advanced definitions file on disk holds what the custom-properties
// dialog shows for every paper, so that exporting it is allowed.
#pragma once

#include <cstdint>

// Process-wide, 0 at load: OK of the custom-properties dialog sets it to 1; Cancel and every change
// of a value the file holds (ink set, paper, gamma, bidirectional, OK of the paper-configuration
// dialog) clear it. Export refuses while it is 0.
extern int32_t ExportAllowed;

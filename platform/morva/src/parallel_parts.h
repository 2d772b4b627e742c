// Work shared out among the processors the process may run on: the matching of a large image's
// colours to a palette, a colour at a time, is the one task of the rasterisers long enough to gain
// from it.
#pragma once

#include <cstddef>
#include <functional>

// The stack of a helper thread: its parts go a few calls deep (matching a row of colours).
inline constexpr std::size_t kHelperStackBytes = std::size_t{256} << 10;

// Calls part(first, end) for the consecutive ranges of at most `grain` of [0, count), each once, on
// the calling thread and on helper threads, one a further processor the process may run on (at
// most seven, and no more than the ranges after the first); returns when all are done. A helper
// runs on a stack of kHelperStackBytes mapped for it alone and given back when it ends, so that
// helpers take no memory that outlasts the call. Parts allocate nothing: a thread that allocates
// gets an allocation arena of the C library's that outlives it. One range (a grain of `count` or
// more), or helpers that cannot be started (no memory for a stack, no thread), leave the work to
// the calling thread and the helpers started. When a part throws, no further range is begun and
// the first exception is thrown again once every thread is done.
void in_parallel(std::size_t count, std::size_t grain, const std::function<void(std::size_t, std::size_t)>& part);

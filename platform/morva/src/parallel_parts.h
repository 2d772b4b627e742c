// Work shared out among the machine's processors: the matching of a large image's colours to a
// palette, a colour at a time, is the one task of the rasterisers long enough to gain from it.
#pragma once

#include <cstddef>
#include <functional>

// Calls part(first, end) for the consecutive ranges of at most `grain` of [0, count), each once, on
// the calling thread and on helper threads, one a further processor; returns when all are done.
// One range (a grain of `count` or more), or helpers that cannot be started, leave the work to the
// calling thread. When a part throws, no further range is begun and the first exception is thrown
// again once every thread is done.
void in_parallel(std::size_t count, std::size_t grain, const std::function<void(std::size_t, std::size_t)>& part);

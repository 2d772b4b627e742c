// Ranges handed out one at a time to the calling thread and its helpers, so that a helper slowed by
// the rest of the machine takes fewer of them.
#include "parallel_parts.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace {

// More helpers gain little on the lengths of work given here.
constexpr std::size_t kMostHelpers = 7;

}  // namespace

void in_parallel(std::size_t count, std::size_t grain, const std::function<void(std::size_t, std::size_t)>& part) {
  if (count == 0) return;
  grain = std::max<std::size_t>(grain, 1);
  const std::size_t ranges = (count + grain - 1) / grain;
  std::atomic<std::size_t> next{0};
  std::mutex failure_lock;
  std::exception_ptr failure;
  const auto work = [&] {
    try {
      for (std::size_t range; (range = next.fetch_add(1, std::memory_order_relaxed)) < ranges;) {
        part(range * grain, std::min(count, (range + 1) * grain));
      }
    } catch (...) {
      const std::lock_guard<std::mutex> hold(failure_lock);
      if (!failure) failure = std::current_exception();
      next.store(ranges, std::memory_order_relaxed);  // the others begin no further range
    }
  };
  const std::size_t processors = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t wanted = std::min({ranges, processors, kMostHelpers + 1}) - 1;
  std::array<std::thread, kMostHelpers> helpers;
  std::size_t started = 0;
  for (; started < wanted; ++started) {
    try {
      helpers[started] = std::thread(work);
    } catch (const std::system_error&) {
      break;  // no more threads: the ones started and this one do the rest
    } catch (const std::bad_alloc&) {
      break;
    }
  }
  work();
  for (std::size_t h = 0; h < started; ++h) helpers[h].join();
  if (failure) std::rethrow_exception(failure);
}

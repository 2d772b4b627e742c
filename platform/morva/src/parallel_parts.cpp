// Ranges handed out one at a time to the calling thread and its helpers, so that a helper slowed by
// the rest of the machine takes fewer of them; helpers on stacks of their own.
#include "parallel_parts.h"

#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <mutex>

namespace {

// More helpers gain little on the lengths of work given here.
constexpr std::size_t kMostHelpers = 7;

// The processors the process may run on (its affinity), not those the machine has.
std::size_t usable_processors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return static_cast<std::size_t>(std::max(1, CPU_COUNT(&set)));
}

// A helper thread on a stack mapped for it, under a guard page, unmapped once the thread is joined:
// a stack the C library maps it keeps for later threads.
class Helper {
 public:
  Helper() = default;
  Helper(const Helper&) = delete;
  Helper& operator=(const Helper&) = delete;
  ~Helper() {
    if (m_started) pthread_join(m_thread, nullptr);
    if (m_stack != MAP_FAILED) munmap(m_stack, kHelperStackBytes + guard());
  }

  // Starts run(argument); false, starting nothing, when the stack or the thread cannot be had.
  bool start(void* (*run)(void*), void* argument) {
    m_stack = mmap(nullptr, kHelperStackBytes + guard(), PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (m_stack == MAP_FAILED || mprotect(m_stack, guard(), PROT_NONE) != 0) return false;
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    m_started = pthread_attr_setstack(&attributes, static_cast<char*>(m_stack) + guard(), kHelperStackBytes) == 0 &&
                pthread_create(&m_thread, &attributes, run, argument) == 0;
    pthread_attr_destroy(&attributes);
    return m_started;
  }

 private:
  static std::size_t guard() {
    static const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return page;
  }

  void* m_stack = MAP_FAILED;
  pthread_t m_thread{};
  bool m_started = false;
};

// A helper's entry: the work handed to it, which throws nothing.
template <class Work>
void* run(void* work) {
  (*static_cast<Work*>(work))();
  return nullptr;
}

}  // namespace

void in_parallel(std::size_t count, std::size_t grain, const std::function<void(std::size_t, std::size_t)>& part) {
  if (count == 0) return;
  grain = std::max<std::size_t>(grain, 1);
  const std::size_t ranges = (count + grain - 1) / grain;
  std::atomic<std::size_t> next{0};
  std::mutex failure_lock;
  std::exception_ptr failure;
  auto work = [&] {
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
  {
    const std::size_t wanted = ranges == 1 ? 0 : std::min({ranges, usable_processors(), kMostHelpers + 1}) - 1;
    std::array<Helper, kMostHelpers> helpers;  // joined as they go
    for (std::size_t h = 0; h < wanted; ++h) {
      if (!helpers[h].start(&run<decltype(work)>, &work)) break;  // the ones started and this one do the rest
    }
    work();
  }
  if (failure) std::rethrow_exception(failure);
}

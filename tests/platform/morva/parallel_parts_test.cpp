// Work shared out among threads: every range of the work is done once, ranges are whole grains from
// the start, more than one thread takes part when the process may run on more than one processor
// and no more than it may run on, a part that throws stops the work and its exception comes back,
// helpers that cannot be started leave their ranges to the others, and a run that fits in an
// address space on one processor fits in it on all.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "host/test_support/address_space.h"
#include "parallel_parts.h"

namespace {

// The processors this process may run on.
std::size_t usable_processors() {
  cpu_set_t allowed;
  return sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? static_cast<std::size_t>(CPU_COUNT(&allowed)) : 1;
}

// Lets the process run on the first `count` of the processors it may run on; false when it cannot.
bool run_on_first(int count) {
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return false;
  cpu_set_t first;
  CPU_ZERO(&first);
  for (int cpu = 0, kept = 0; cpu < CPU_SETSIZE && kept < count; ++cpu) {
    if (CPU_ISSET(cpu, &allowed)) {
      CPU_SET(cpu, &first);
      ++kept;
    }
  }
  return sched_setaffinity(0, sizeof first, &first) == 0;
}

// The threads that take part in 64 ranges of work that each wait `each`.
std::size_t threads_sharing(std::chrono::microseconds each) {
  std::mutex lock;
  std::set<std::thread::id> threads;
  in_parallel(64, 1, [&](std::size_t, std::size_t) {
    std::this_thread::sleep_for(each);
    const std::lock_guard<std::mutex> hold(lock);
    threads.insert(std::this_thread::get_id());
  });
  return threads.size();
}

TEST(ParallelParts, EveryRangeIsDoneOnceInWholeGrains) {
  struct Case {
    std::size_t count;
    std::size_t grain;
  } cases[] = {{0, 5}, {1, 5}, {5, 5}, {6, 5}, {1000, 7}, {1000, 1}, {3, 0}, {100000, 64}};
  for (const Case& c : cases) {
    SCOPED_TRACE("count " + std::to_string(c.count) + ", grain " + std::to_string(c.grain));
    const std::size_t grain = c.grain == 0 ? 1 : c.grain;  // a grain of 0 counts as 1
    std::vector<std::atomic<int>> done(c.count);
    std::atomic<int> misplaced{0};
    in_parallel(c.count, c.grain, [&](std::size_t first, std::size_t end) {
      if (first % grain != 0 || end <= first || end - first > grain || (end - first < grain && end != c.count)) {
        ++misplaced;
      }
      for (std::size_t i = first; i < end && i < c.count; ++i) ++done[i];
    });
    EXPECT_EQ(misplaced, 0);
    for (std::size_t i = 0; i < c.count; ++i) ASSERT_EQ(done[i], 1) << "index " << i;
  }
}

TEST(ParallelParts, SlowRangesAreSharedAmongThreads) {
  if (usable_processors() < 2) GTEST_SKIP() << "one processor to run on";
  EXPECT_GT(threads_sharing(std::chrono::milliseconds(2)), 1u);
}

TEST(ParallelParts, APartThatThrowsStopsTheWorkAndItsExceptionComesBack) {
  // Range 5 of 100,000 fails: the ranges begun end, and no new one begins (the rest would take
  // seconds).
  std::atomic<int> begun{0};
  const auto run = [&] {
    in_parallel(100000, 1, [&](std::size_t first, std::size_t) {
      ++begun;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      if (first == 5) throw std::bad_alloc();
    });
  };
  EXPECT_THROW(run(), std::bad_alloc);
  EXPECT_GE(begun, 6);
  EXPECT_LT(begun, 100000);
  // A part on the calling thread alone.
  EXPECT_THROW(in_parallel(3, 3, [](std::size_t, std::size_t) { throw std::runtime_error("part"); }),
               std::runtime_error);
}

// In a child process whose address space may grow by a helper's stack and a little more, but not
// by two stacks: every range is still done once, by two threads at the most; the helpers that find
// no memory for their stacks while the first runs leave their ranges to it and the calling thread
// (nothing is thrown, nothing aborts). Helper stacks are of one size whatever the stack limit
// (ulimit -s) is.
TEST(ParallelPartsDeathTest, HelpersThatCannotStartLeaveTheirRangesToTheOthers) {
  if (LX9R_SANITIZED) GTEST_SKIP() << "the sanitizer's shadow memory takes more address space than the limit";
  if (usable_processors() < 3) GTEST_SKIP() << "fewer than three processors to run on";
  const auto share_within_one_stack_more = [] {
    constexpr std::size_t kRanges = 256;
    std::array<std::atomic<int>, kRanges> done{};
    std::array<std::thread::id, kRanges> by{};
    const std::size_t most = address_space() + kHelperStackBytes + (std::size_t{200} << 10);
    const rlimit limit{most, most};
    if (setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(2);
    in_parallel(kRanges, 1, [&](std::size_t first, std::size_t) {
      ++done[first];
      by[first] = std::this_thread::get_id();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    });
    for (const std::atomic<int>& d : done) {
      if (d != 1) std::_Exit(1);
    }
    std::sort(by.begin(), by.end());
    const auto threads = static_cast<std::size_t>(std::unique(by.begin(), by.end()) - by.begin());
    std::_Exit(threads <= 2 ? 0 : 3);
  };
  EXPECT_EXIT(share_within_one_stack_more(), testing::ExitedWithCode(0), "");
}

// Helpers go only to the processors the process may run on: on two of the machine's, one helper
// and the calling thread share the ranges.
TEST(ParallelPartsDeathTest, HelpersRunOnlyOnTheProcessorsTheProcessMayUse) {
  if (usable_processors() < 3) GTEST_SKIP() << "fewer than three processors to run on";
  const auto share_on_two_processors = [] {
    if (!run_on_first(2)) std::_Exit(2);
    std::_Exit(threads_sharing(std::chrono::microseconds(500)) == 2 ? 0 : 3);
  };
  EXPECT_EXIT(share_on_two_processors(), testing::ExitedWithCode(0), "");
}

// Whether `run` goes to its end in a child process whose address space may grow by `margin` bytes
// from its size when the child starts, on one of the processors the process may use or on all of
// them: the child's exit code (0 when it did, 1 when memory ran out), or -1 when it ended otherwise.
int run_within(std::size_t margin, bool one_processor, void (*run)()) {
  const pid_t child = fork();
  if (child == 0) {
    if (one_processor && !run_on_first(1)) std::_Exit(2);
    const std::size_t most = address_space() + margin;
    const rlimit limit{most, most};
    if (setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(2);
    try {
      run();
    } catch (const std::bad_alloc&) {
      std::_Exit(1);
    }
    std::_Exit(0);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Work shared out between two allocations of 40 MiB (mapped afresh: the C library takes blocks
// above 32 MiB from the system however it has been used), left untouched: the helpers take memory
// for their stacks only while they run, so that the second allocation finds the room it would find
// on one processor.
char* volatile g_block = nullptr;  // the blocks escape through it: the compiler keeps their allocations
void allocate_around_shared_work() {
  constexpr std::size_t kBlock = std::size_t{40} << 20;
  const std::unique_ptr<char[]> before(new char[kBlock]);
  g_block = before.get();
  in_parallel(64, 1, [](std::size_t, std::size_t) {});
  const std::unique_ptr<char[]> after(new char[kBlock]);
  g_block = after.get();
}

// The least room above the child's start in which the run fits on one processor (found to 64 KiB),
// then on all the processors at that room and every 512 KiB more up to 4 MiB more: it fits in all.
// Helpers that kept anything after their work (their stacks, allocation arenas) would leave the
// second block no room in the first of these.
TEST(ParallelParts, ARunThatFitsOnOneProcessorFitsOnAll) {
  if (LX9R_SANITIZED) GTEST_SKIP() << "the sanitizer's shadow memory takes more address space than the limits";
  if (usable_processors() < 2) GTEST_SKIP() << "one processor to run on";
  std::size_t fails = 0, fits = std::size_t{96} << 20;
  ASSERT_EQ(run_within(fits, true, allocate_around_shared_work), 0) << "96 MiB more is room enough";
  ASSERT_NE(run_within(fails, true, allocate_around_shared_work), 0) << "no room is room enough";
  while (fits - fails > (std::size_t{64} << 10)) {
    const std::size_t middle = (fails + fits) / 2;
    (run_within(middle, true, allocate_around_shared_work) == 0 ? fits : fails) = middle;
  }
  for (std::size_t more = 0; more <= (std::size_t{4} << 20); more += std::size_t{512} << 10) {
    ASSERT_EQ(run_within(fits + more, false, allocate_around_shared_work), 0)
        << "on one processor the run fits in " << fits << " bytes; on all, not in " << more << " more";
  }
}

}  // namespace

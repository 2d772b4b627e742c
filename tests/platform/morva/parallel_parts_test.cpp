// Work shared out among threads: every range of the work is done once, ranges are whole grains from
// the start, more than one thread takes part when the machine has more than one processor, a part
// that throws stops the work and its exception comes back, and helpers that cannot be started leave
// their ranges to the others.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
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
  if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one processor";
  std::mutex lock;
  std::set<std::thread::id> threads;
  in_parallel(64, 1, [&](std::size_t, std::size_t) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const std::lock_guard<std::mutex> hold(lock);
    threads.insert(std::this_thread::get_id());
  });
  EXPECT_GT(threads.size(), 1u);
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

// In a child process whose address space may grow by 12 MiB, room for the stack of one helper at
// the most: every range is still done once, by fewer threads than the machine's processors.
TEST(ParallelPartsDeathTest, HelpersThatCannotStartLeaveTheirRangesToTheOthers) {
  if (LX9R_SANITIZED) GTEST_SKIP() << "the sanitizer's shadow memory takes more address space than the limit";
  const std::size_t processors = std::thread::hardware_concurrency();
  if (processors < 3) GTEST_SKIP() << "fewer than three processors";
  const std::size_t space = address_space();
  ASSERT_GT(space, 0u);
  const auto share_within_12_mib_more = [&] {
    constexpr std::size_t kRanges = 256;
    std::array<std::atomic<int>, kRanges> done{};
    std::array<std::thread::id, kRanges> by{};
    const std::size_t most = space + (std::size_t{12} << 20);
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
    std::_Exit(threads < std::min<std::size_t>(processors, 8) ? 0 : 3);
  };
  EXPECT_EXIT(share_within_12_mib_more(), testing::ExitedWithCode(0), "");
}

}  // namespace

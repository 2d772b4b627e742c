// Work shared out among threads: every range of the work is done once, ranges are whole grains from
// the start, and more than one thread takes part when the machine has more than one processor.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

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

}  // namespace

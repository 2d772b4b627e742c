// The host's large pixel buffers: from 2 MiB on mapped on their own at a huge-page boundary, below
// that from the heap; contents kept as a vector grows across the boundary; no memory is a clear
// std::bad_alloc.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <new>

#include "host/large_allocator.h"

namespace {

constexpr std::size_t kTwoMiB = std::size_t{2} << 20;

TEST(LargeAllocator, AVectorKeepsItsContentsAsItGrowsPastTwoMiB) {
  Large_Vector<uint32_t> pixels;
  for (uint32_t i = 0; i < 1000; ++i) pixels.push_back(i * 2654435761u);
  pixels.resize(3 << 20);  // 12 MiB
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pixels.data()) % kTwoMiB, 0u);
  for (uint32_t i = 0; i < 1000; ++i) ASSERT_EQ(pixels[i], i * 2654435761u) << "pixel " << i;
  for (std::size_t i = 1000; i < pixels.size(); ++i) pixels[i] = static_cast<uint32_t>(i);
  pixels.resize(pixels.size() + 1, 7);
  EXPECT_EQ(pixels[(3 << 20) - 1], (3u << 20) - 1);
  EXPECT_EQ(pixels.back(), 7u);
  // Smaller than 2 MiB: from the heap again, contents kept.
  pixels.resize(100);
  pixels.shrink_to_fit();
  EXPECT_EQ(pixels[99], 99u * 2654435761u);
}

TEST(LargeAllocator, MemoryThatCannotBeHadIsBadAlloc) {
  EXPECT_THROW(Large_Allocator<uint32_t>().allocate(std::numeric_limits<std::size_t>::max() / 2), std::bad_alloc);
  EXPECT_THROW(large_allocate(std::size_t{1} << 60), std::bad_alloc);
  EXPECT_THROW(large_allocate(std::numeric_limits<std::size_t>::max() - 100), std::bad_alloc);
}

}  // namespace

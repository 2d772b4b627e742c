// The host's large pixel buffers: from 2 MiB on mapped on their own at a huge-page boundary, below
// that from the heap; all of their address space given back when freed; no memory a clear
// std::bad_alloc.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <new>
#include <utility>
#include <vector>

#include "host/large_buffer.h"
#include "host/test_support/address_space.h"

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

TEST(LargeBuffer, FromTwoMiBOnItStartsAtATwoMiBBoundary) {
  for (const std::size_t count : {std::size_t{512} << 10, 3 * kMiB, 5 * kMiB + 7}) {
    Large_Buffer<uint32_t> pixels(count);  // 2 MiB, 12 MiB and a little more than 20 MiB
    ASSERT_EQ(pixels.size(), count);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pixels.data()) % (2 * kMiB), 0u) << count << " pixels";
    pixels[0] = 1;
    pixels[count - 1] = 2;
    EXPECT_EQ(pixels[0] + pixels[count - 1], 3u);
  }
}

TEST(LargeBuffer, AMovedBufferKeepsItsElementsAndLeavesNone) {
  for (const std::size_t count : {std::size_t{3}, kMiB}) {
    Large_Buffer<uint32_t> first(count);
    for (std::size_t i = 0; i < count; ++i) first[i] = static_cast<uint32_t>(i * 2654435761u);
    const uint32_t* const where = first.data();
    Large_Buffer<uint32_t> second(std::move(first));
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second.data(), where);
    Large_Buffer<uint32_t> third(5);
    third = std::move(second);
    ASSERT_EQ(third.size(), count);
    for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(third[i], static_cast<uint32_t>(i * 2654435761u)) << i;
  }
}

// Mapped buffers of sizes that are not whole huge pages, many at once, then freed: the process's
// address space is what it was, give or take what the heap does meanwhile.
TEST(LargeBuffer, FreedBuffersGiveBackAllTheirAddressSpace) {
  ASSERT_GT(address_space(), 0u);  // and the reading's own memory is had before the first count
  const std::size_t before = address_space();
  {
    std::vector<Large_Buffer<uint8_t>> buffers;
    buffers.reserve(40);
    for (const std::size_t bytes : {2 * kMiB, 2 * kMiB + 1, 3 * kMiB + 4097, 5 * kMiB, 6 * kMiB - 4096}) {
      for (int i = 0; i < 8; ++i) buffers.emplace_back(bytes);
    }
    EXPECT_GT(address_space(), before + 150 * kMiB);
  }
  const std::size_t after = address_space();
  EXPECT_LT(after, before + kMiB);
  EXPECT_GT(after + kMiB, before);
}

TEST(LargeBuffer, MemoryThatCannotBeHadIsBadAlloc) {
  EXPECT_THROW(Large_Buffer<uint32_t>(std::numeric_limits<std::size_t>::max() / 2), std::bad_alloc);
  EXPECT_THROW(large_allocate(std::size_t{1} << 60), std::bad_alloc);
  EXPECT_THROW(large_allocate(std::numeric_limits<std::size_t>::max() - 100), std::bad_alloc);
}

}  // namespace

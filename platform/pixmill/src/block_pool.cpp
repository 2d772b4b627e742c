// Slabs of chunks with a list of chunks given back, single blocks, and the counts of both.
#include "block_pool.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include <pixmill_stub/state.h>

namespace Pxm {

namespace {

// The first slab: 32 chunks, 64 KiB; the largest: 1024 chunks, 2 MiB.
constexpr std::size_t kFirstSlabChunks = 32;
constexpr std::size_t kLargestSlabChunks = 1024;

// Blocks are allocated as 64-bit words so that the pixels in them are aligned for every type.
std::size_t words_of(std::size_t bytes) noexcept { return (bytes + 7) / 8; }

}  // namespace

// A slab's first chunk holds its header; the others are handed out.
struct BlockPool::Slab {
  Slab* next;
  std::size_t chunks;  // the header's chunk included
};

BlockPool::~BlockPool() { drop_slabs(); }

void BlockPool::count(long long blocks, long long bytes) noexcept {
  m_blocks += blocks;
  pixmill_stub::State& state = pixmill_stub::state();
  state.live_blocks += blocks;
  state.live_block_bytes += bytes;
}

void* BlockPool::take_chunk() noexcept {
  if (test_state::injected_failure(pixmill_stub::kBlock)) return nullptr;
  if (m_free != nullptr) {
    void* chunk = m_free;
    std::memcpy(&m_free, chunk, sizeof m_free);
    return chunk;
  }
  if (m_fresh == 0 && !add_slab()) return nullptr;
  return reinterpret_cast<unsigned char*>(m_slabs) + (m_slabs->chunks - m_fresh--) * kChunkBytes;
}

bool BlockPool::add_slab() noexcept {
  const std::size_t chunks =
      m_slabs == nullptr ? kFirstSlabChunks : std::min(2 * m_slabs->chunks, kLargestSlabChunks);
  const std::size_t bytes = chunks * kChunkBytes;
  // Pages of a slab not yet used are not touched.
  void* memory = std::malloc(bytes);
  if (memory == nullptr) return false;
  m_slabs = new (memory) Slab{m_slabs, chunks};
  m_fresh = chunks - 1;
  count(1, static_cast<long long>(bytes));
  return true;
}

void BlockPool::give_chunk(void* chunk) noexcept {
  std::memcpy(chunk, &m_free, sizeof m_free);
  m_free = chunk;
}

unsigned char* BlockPool::take_block(std::size_t bytes) noexcept {
  if (test_state::injected_failure(pixmill_stub::kBlock)) return nullptr;
  auto* words = new (std::nothrow) uint64_t[words_of(bytes)];
  if (words == nullptr) return nullptr;
  count(1, static_cast<long long>(words_of(bytes) * 8));
  return reinterpret_cast<unsigned char*>(words);
}

void BlockPool::give_block(unsigned char* block, std::size_t bytes) noexcept {
  delete[] reinterpret_cast<uint64_t*>(block);
  count(-1, -static_cast<long long>(words_of(bytes) * 8));
}

void BlockPool::drop_slabs() noexcept {
  while (m_slabs != nullptr) {
    Slab* next = m_slabs->next;
    count(-1, -static_cast<long long>(m_slabs->chunks * kChunkBytes));
    std::free(m_slabs);
    m_slabs = next;
  }
  m_fresh = 0;
  m_free = nullptr;
}

}  // namespace Pxm

// Slabs of chunks with a list of chunks given back, single blocks, and the counts of both.
#include "block_pool.h"

#include <cstring>
#include <new>

#include <pixmill_stub/state.h>

namespace Pxm {

namespace {

// 64 KiB of chunks a slab: few allocations, and pages of a slab not yet used are not touched.
constexpr std::size_t kSlabChunks = 32;

// Blocks are allocated as 64-bit words so that the pixels in them are aligned for every type.
std::size_t words_of(std::size_t bytes) noexcept { return (bytes + 7) / 8; }

}  // namespace

struct BlockPool::Slab {
  Slab* next = nullptr;
  alignas(8) unsigned char chunks[kSlabChunks][kChunkBytes];
};

BlockPool::~BlockPool() { drop_slabs(); }

void BlockPool::count(long long blocks, long long bytes) noexcept {
  m_blocks += blocks;
  pixmill_stub::State& state = pixmill_stub::state();
  state.live_blocks += blocks;
  state.live_tile_bytes += bytes;
}

void* BlockPool::take_chunk() noexcept {
  if (test_state::injected_failure(pixmill_stub::kBlock)) return nullptr;
  if (m_free != nullptr) {
    void* chunk = m_free;
    std::memcpy(&m_free, chunk, sizeof m_free);
    return chunk;
  }
  if (m_fresh == 0) {
    Slab* slab = new (std::nothrow) Slab;
    if (slab == nullptr) return nullptr;
    slab->next = m_slabs;
    m_slabs = slab;
    m_fresh = kSlabChunks;
    count(1, static_cast<long long>(sizeof(Slab)));
  }
  return m_slabs->chunks[kSlabChunks - m_fresh--];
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
    delete m_slabs;
    m_slabs = next;
    count(-1, -static_cast<long long>(sizeof(Slab)));
  }
  m_fresh = 0;
  m_free = nullptr;
}

}  // namespace Pxm

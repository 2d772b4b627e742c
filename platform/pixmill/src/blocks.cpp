// Heap blocks for small sizes, mapped blocks for large ones (a few kept for reuse), and the counts.
#include "blocks.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

#include <pixmill_stub/state.h>

namespace Pxm {

namespace {

constexpr std::size_t kPageBytes = 4096;

std::size_t pages(std::size_t bytes) noexcept { return (bytes + kPageBytes - 1) & ~(kPageBytes - 1); }

// Mapped blocks, and those given back kept for the next mapped block of the same size, of any
// image: up to kKeptBytes in all, the rest unmapped at once. Unmapping makes every processor drop
// its cached address translations, which costs far more than the mapping: a page of a few hundred
// blocks would spend much of its time there, and the next page maps the same sizes again. A kept
// block serves only a block of its own size: a larger one would waste its tail, and be unmapped by
// the smaller size.
class Mapped_Blocks {
 public:
  // A block of `bytes` (rounded to pages), kept or mapped; null when it cannot be mapped.
  void* map(std::size_t bytes) noexcept {
    {
      const std::lock_guard<std::mutex> hold(m_lock);
      for (std::size_t i = 0; i < m_count; ++i) {
        if (m_blocks[i].bytes != bytes) continue;
        void* block = m_blocks[i].block;
        m_blocks[i] = m_blocks[--m_count];
        m_total -= bytes;
        counted(0, -static_cast<long long>(bytes));
        return block;
      }
    }
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return nullptr;
    const std::lock_guard<std::mutex> hold(m_lock);
    counted(static_cast<long long>(bytes), 0);
    return memory;
  }
  // `block` of `bytes` (rounded to pages) is kept, or unmapped when it does not fit among the kept.
  void unmap(void* block, std::size_t bytes) noexcept {
    {
      const std::lock_guard<std::mutex> hold(m_lock);
      if (m_count < kSlots && m_total + bytes <= kKeptBytes) {
        m_blocks[m_count++] = {block, bytes};
        m_total += bytes;
        counted(0, static_cast<long long>(bytes));
        return;
      }
      counted(-static_cast<long long>(bytes), 0);
    }
    munmap(block, bytes);
  }
  // Every kept block is unmapped.
  void drop_kept() noexcept {
    const std::lock_guard<std::mutex> hold(m_lock);
    for (std::size_t i = 0; i < m_count; ++i) munmap(m_blocks[i].block, m_blocks[i].bytes);
    counted(-static_cast<long long>(m_total), -static_cast<long long>(m_total));
    m_count = 0;
    m_total = 0;
  }

 private:
  static constexpr std::size_t kKeptBytes = std::size_t{16} << 20;
  static constexpr std::size_t kSlots = 256;
  struct Entry {
    void* block;
    std::size_t bytes;
  };
  // Under the lock: the test state's mapped and kept bytes change by these.
  static void counted(long long mapped, long long kept) noexcept {
    pixmill_stub::State& state = pixmill_stub::state();
    state.mapped_bytes += mapped;
    state.kept_bytes += kept;
  }

  std::mutex m_lock;
  Entry m_blocks[kSlots] = {};
  std::size_t m_count = 0;
  std::size_t m_total = 0;
};

Mapped_Blocks& mapped_blocks() noexcept {
  static Mapped_Blocks blocks;
  return blocks;
}

unsigned char* allocate(std::size_t bytes, bool mapped) noexcept {
  if (!mapped) return static_cast<unsigned char*>(std::malloc(bytes));
  return static_cast<unsigned char*>(mapped_blocks().map(pages(bytes)));
}

void release(unsigned char* block, std::size_t bytes, bool mapped) noexcept {
  if (!mapped) {
    std::free(block);
  } else {
    mapped_blocks().unmap(block, pages(bytes));
  }
}

}  // namespace

void Blocks::counted(long long blocks, long long bytes) noexcept {
  m_count += blocks;
  pixmill_stub::State& state = pixmill_stub::state();
  state.live_blocks += blocks;
  state.live_block_bytes += bytes;
}

unsigned char* Blocks::take(std::size_t bytes) noexcept {
  if (test_state::injected_failure(pixmill_stub::kBlock)) return nullptr;
  unsigned char* block = allocate(bytes, bytes > m_heap_most);
  if (block != nullptr) counted(1, static_cast<long long>(bytes));
  return block;
}

unsigned char* Blocks::resize(unsigned char* block, std::size_t bytes, std::size_t new_bytes) noexcept {
  if (bytes <= m_heap_most && new_bytes <= m_heap_most) {
    // The heap may grow the block where it is.
    if (test_state::injected_failure(pixmill_stub::kBlock)) return nullptr;
    auto* moved = static_cast<unsigned char*>(std::realloc(block, new_bytes));
    if (moved != nullptr) counted(0, static_cast<long long>(new_bytes) - static_cast<long long>(bytes));
    return moved;
  }
  unsigned char* moved = take(new_bytes);
  if (moved == nullptr) return nullptr;
  std::memcpy(moved, block, bytes < new_bytes ? bytes : new_bytes);
  give(block, bytes);
  return moved;
}

void Blocks::give(unsigned char* block, std::size_t bytes) noexcept {
  if (block == nullptr) return;
  release(block, bytes, bytes > m_heap_most);
  counted(-1, -static_cast<long long>(bytes));
}

void unmap_kept_blocks() noexcept { mapped_blocks().drop_kept(); }

}  // namespace Pxm

// Heap blocks for small sizes, mapped blocks for large ones, and the counts of both.
#include "blocks.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>

#include <pixmill_stub/state.h>

namespace Pxm {

namespace {

// Blocks from this size on are mapped. Below it the heap keeps what is freed for the next small
// block: at most this much a band, whatever the page.
constexpr std::size_t kMappedBytes = std::size_t{16} << 10;
constexpr std::size_t kPageBytes = 4096;

bool mapped(std::size_t bytes) noexcept { return bytes >= kMappedBytes; }
std::size_t pages(std::size_t bytes) noexcept { return (bytes + kPageBytes - 1) & ~(kPageBytes - 1); }

unsigned char* map(std::size_t bytes) noexcept {
  void* memory = mmap(nullptr, pages(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return memory != MAP_FAILED ? static_cast<unsigned char*>(memory) : nullptr;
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
  auto* block = mapped(bytes) ? map(bytes) : static_cast<unsigned char*>(std::malloc(bytes));
  if (block != nullptr) counted(1, static_cast<long long>(bytes));
  return block;
}

unsigned char* Blocks::resize(unsigned char* block, std::size_t bytes, std::size_t new_bytes) noexcept {
  if (test_state::injected_failure(pixmill_stub::kBlock)) return nullptr;
  if (mapped(bytes) && mapped(new_bytes)) {
    // The pages move to their new place as they are: nothing is copied.
    void* memory = mremap(block, pages(bytes), pages(new_bytes), MREMAP_MAYMOVE);
    if (memory == MAP_FAILED) return nullptr;
    counted(0, static_cast<long long>(new_bytes) - static_cast<long long>(bytes));
    return static_cast<unsigned char*>(memory);
  }
  auto* moved = mapped(new_bytes) ? map(new_bytes) : static_cast<unsigned char*>(std::malloc(new_bytes));
  if (moved == nullptr) return nullptr;
  std::memcpy(moved, block, bytes < new_bytes ? bytes : new_bytes);
  counted(1, static_cast<long long>(new_bytes));
  give(block, bytes);
  return moved;
}

void Blocks::give(unsigned char* block, std::size_t bytes) noexcept {
  if (block == nullptr) return;
  if (mapped(bytes)) {
    munmap(block, pages(bytes));
  } else {
    std::free(block);
  }
  counted(-1, -static_cast<long long>(bytes));
}

}  // namespace Pxm

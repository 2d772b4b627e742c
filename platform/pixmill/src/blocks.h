// Blocks: the memory blocks of one image (a band's list or pixels, the scratch band). Small blocks
// come from the heap; large ones are mapped from the system and, given back, go back to it, so that
// memory an image gives back does not stay in the heap; only up to 16 MiB of them, of every image
// together, are kept mapped for the next blocks of their sizes. Every block the image holds is
// counted here and in the test state, and the bytes mapped and kept in the test state.
#pragma once

#include <cstddef>

namespace Pxm {

class Blocks {
 public:
  // Blocks of more than `heap_most` bytes are mapped; the heap keeps what is freed of the others
  // for the next small block.
  explicit Blocks(std::size_t heap_most) noexcept : m_heap_most(heap_most) {}
  Blocks(const Blocks&) = delete;
  Blocks& operator=(const Blocks&) = delete;

  // A block of `bytes` (above 0), 16-byte aligned, its contents undefined; null while
  // "pixmill:block" fails or the memory cannot be had.
  unsigned char* take(std::size_t bytes) noexcept;
  // `block` of `bytes` becomes a block of `new_bytes` (above 0) holding its first min(bytes,
  // new_bytes) bytes; it may move. Null, `block` untouched, when take would answer null.
  unsigned char* resize(unsigned char* block, std::size_t bytes, std::size_t new_bytes) noexcept;
  // `block` of `bytes`, from take or resize, is freed (nothing for null).
  void give(unsigned char* block, std::size_t bytes) noexcept;

  // Blocks held now.
  long long count() const noexcept { return m_count; }

 private:
  void counted(long long blocks, long long bytes) noexcept;

  std::size_t m_heap_most;
  long long m_count = 0;
};

// The mapped blocks kept for reuse are unmapped (the test state's reset: each test starts with none).
void unmap_kept_blocks() noexcept;

}  // namespace Pxm

// BlockPool: the memory blocks of one image. A band's list is a chain of small chunks cut from slabs
// of many chunks, and chunks given back are used again before a new slab is taken; a band's pixels
// and the playback rows are one block each. Every block the image holds is counted here and in the
// test state.
//
// The first slab is small, so that an image with little drawn costs little; each further slab is
// twice the one before, up to slabs of 2 MiB, so that a page drawn full of runs takes few
// allocations.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Pxm {

class BlockPool {
 public:
  // Bytes of a chunk, 8-byte aligned.
  static constexpr std::size_t kChunkBytes = 2048;

  BlockPool() noexcept = default;
  ~BlockPool();
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

  // A chunk of kChunkBytes; null while "pixmill:block" fails or no slab can be allocated.
  void* take_chunk() noexcept;
  // `chunk`, from take_chunk, may be handed out again.
  void give_chunk(void* chunk) noexcept;
  // A block of `bytes` (above 0), 8-byte aligned; null while "pixmill:block" fails or it cannot be
  // allocated.
  unsigned char* take_block(std::size_t bytes) noexcept;
  // `block` of `bytes`, from take_block, is freed.
  void give_block(unsigned char* block, std::size_t bytes) noexcept;
  // Every slab is freed: chunks handed out become invalid. Blocks stay.
  void drop_slabs() noexcept;

  // Slabs and blocks held now.
  long long blocks() const noexcept { return m_blocks; }

 private:
  struct Slab;
  void count(long long blocks, long long bytes) noexcept;
  // A new newest slab; false when it cannot be allocated.
  bool add_slab() noexcept;

  Slab* m_slabs = nullptr;
  std::size_t m_fresh = 0;  // chunks of the newest slab not yet handed out
  void* m_free = nullptr;   // chunks given back, each holding the next one's address
  long long m_blocks = 0;
};

}  // namespace Pxm

// Large buffers mapped on their own, 2 MiB aligned so that the system can back them with huge pages.
#include "host/large_buffer.h"

#include <sys/mman.h>

#include <cstdint>

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t whole_huge_pages(std::size_t bytes) { return (bytes + kHugePage - 1) & ~(kHugePage - 1); }

}  // namespace

void* large_allocate(std::size_t bytes) {
  if (bytes < kHugePage) return ::operator new(bytes);
  const std::size_t length = whole_huge_pages(bytes);
  if (length < bytes || length + kHugePage < length) throw std::bad_alloc();
  // Mapped a huge page longer, then trimmed to the aligned part.
  void* mapped = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + kHugePage - 1) & ~std::uintptr_t{kHugePage - 1};
  if (aligned > start) munmap(mapped, aligned - start);
  if (aligned + length < start + length + kHugePage) {
    munmap(reinterpret_cast<void*>(aligned + length), start + kHugePage - aligned);
  }
  // Only a request: without huge pages the buffer works the same.
  madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

void large_free(void* memory, std::size_t bytes) noexcept {
  if (memory == nullptr) return;
  if (bytes < kHugePage) {
    ::operator delete(memory);
    return;
  }
  munmap(memory, whole_huge_pages(bytes));
}

// Replaces the program's operator new and delete with malloc and free, so that a watch sees every
// single-object allocation; the libraries' allocations come here too.
#include "largest_allocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> watching{false};
std::atomic<std::size_t> peak{0};

}  // namespace

namespace largest_allocation {

Watch::Watch() {
  peak = 0;
  watching = true;
}
Watch::~Watch() { watching = false; }
std::size_t Watch::largest() const { return peak; }

}  // namespace largest_allocation

void* operator new(std::size_t bytes) {
  if (watching) {
    std::size_t seen = peak;
    while (bytes > seen && !peak.compare_exchange_weak(seen, bytes)) {
    }
  }
  if (void* memory = std::malloc(bytes == 0 ? 1 : bytes)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

// Replaces the program's array new and delete so that a test can make one array allocation fail;
// both go through the scalar forms, so the allocator sees matching pairs.
#include "failing_array_new.h"

#include <cstddef>
#include <new>

namespace {
bool fail_next = false;
}  // namespace

void fail_next_array_new() { fail_next = true; }

void* operator new[](std::size_t size) {
  if (fail_next) {
    fail_next = false;
    throw std::bad_alloc();
  }
  return ::operator new(size);
}

void operator delete[](void* memory) noexcept { ::operator delete(memory); }

void operator delete[](void* memory, std::size_t) noexcept { ::operator delete(memory); }

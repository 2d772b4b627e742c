// Large_Allocator: memory for the host's large pixel buffers, the decoded images of a drawing and
// the parts of them converted for a page. A buffer of 2 MiB or more is mapped on its own and asks
// for huge pages: touching fresh memory 4 KiB at a time costs more than converting the pixels into
// it. Growing a vector leaves its new elements uninitialised, since each buffer is written whole
// before it is read.
#pragma once

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

// Memory for `bytes` bytes, mapped with huge pages asked for from 2 MiB on; throws std::bad_alloc
// when there is none. Freed by large_free with the same `bytes`.
void* large_allocate(std::size_t bytes);
void large_free(void* memory, std::size_t bytes) noexcept;

template <class T>
struct Large_Allocator {
  using value_type = T;

  Large_Allocator() = default;
  template <class U>
  Large_Allocator(const Large_Allocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    return static_cast<T*>(large_allocate(count * sizeof(T)));
  }
  void deallocate(T* memory, std::size_t count) noexcept { large_free(memory, count * sizeof(T)); }

  // Default-initialised, so that a vector grown by resize is not written twice.
  template <class U>
  void construct(U* place) noexcept {
    ::new (static_cast<void*>(place)) U;
  }
  template <class U, class... Args>
  void construct(U* place, Args&&... args) {
    ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
  }

  template <class U>
  bool operator==(const Large_Allocator<U>&) const noexcept {
    return true;
  }
};

template <class T>
using Large_Vector = std::vector<T, Large_Allocator<T>>;

// Replaces the program's array new and delete: array allocations are logged and may be failed, and
// all of them go through the scalar forms, so the allocator sees matching pairs.
#include "host/test_support/array_new_probe.h"

#include <new>

namespace {

constexpr std::size_t kLogCapacity = 4096;

struct Probe {
  bool logging = false;
  std::size_t logged = 0;
  std::size_t log[kLogCapacity];
  bool failing = false;
  std::size_t failing_bytes = 0;
  bool failed = false;
};

Probe probe;

// Null when this allocation is to fail or memory runs out.
void* allocate(std::size_t bytes) {
  if (probe.logging && probe.logged < kLogCapacity) probe.log[probe.logged++] = bytes;
  if (probe.failing && !probe.failed && bytes == probe.failing_bytes) {
    probe.failed = true;
    return nullptr;
  }
  return ::operator new(bytes, std::nothrow);
}

}  // namespace

namespace array_new_probe {

Log::Log() {
  probe.logged = 0;
  probe.logging = true;
}
Log::~Log() { probe.logging = false; }
std::vector<std::size_t> Log::sizes() const { return {probe.log, probe.log + probe.logged}; }

Failure::Failure(std::size_t bytes) {
  probe.failing = true;
  probe.failing_bytes = bytes;
  probe.failed = false;
}
Failure::~Failure() { probe.failing = false; }
bool Failure::happened() const { return probe.failed; }

}  // namespace array_new_probe

void* operator new[](std::size_t bytes) {
  void* memory = allocate(bytes);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept {
  return allocate(bytes);
}

void operator delete[](void* memory) noexcept { ::operator delete(memory); }
void operator delete[](void* memory, std::size_t) noexcept { ::operator delete(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { ::operator delete(memory); }

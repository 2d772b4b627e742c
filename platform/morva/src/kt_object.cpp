// The host's KT_Object: construction counts and the allocator with its injected failures.
#include "morva/kt_object.h"

#include <cstdlib>

#include "morva_stub/state.h"

using morva_stub::state;

KT_Object::KT_Object() noexcept : m_host_word(0) { ++state().live_objects; }

KT_Object::KT_Object(const KT_Object& other) noexcept : m_host_word(other.m_host_word) {
  ++state().live_objects;
}

KT_Object::~KT_Object() { --state().live_objects; }

void* KT_Object::operator new(std::size_t size) noexcept {
  if (test_state::injected_failure(morva_stub::kObjectNew)) return nullptr;
  // malloc(0) may answer null; a zero-size object still needs an address of its own.
  void* memory = std::malloc(size != 0 ? size : 1);
  if (memory != nullptr) ++state().live_allocations;
  return memory;
}

void KT_Object::operator delete(void* memory) noexcept {
  if (memory == nullptr) return;
  --state().live_allocations;
  std::free(memory);
}

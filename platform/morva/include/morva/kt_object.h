// KT_Object: the host's base of every object exchanged with it, and the host's allocator.
#pragma once

#include <cstddef>
#include <cstdint>

#include "morva/morva_api.h"

class MORVA_API KT_Object {
 public:
  KT_Object() noexcept;
  // Copies the host word.
  KT_Object(const KT_Object& other) noexcept;
  KT_Object& operator=(const KT_Object& other) noexcept = default;
  virtual ~KT_Object();

  // Answers `size` bytes of storage owned by the caller, or null when memory runs out or a test
  // injected a failure (see morva_stub/state.h); a new-expression then answers null too.
  static void* operator new(std::size_t size) noexcept;
  // Frees storage from KT_Object::operator new; null is ignored.
  static void operator delete(void* memory) noexcept;

 private:
  // The host's own word; the default constructor gives it no meaning.
  int32_t m_host_word;
};

// KT_Copyable: base of the host's plotter-model parts that copying setters duplicate; gives each its
// clone.
#pragma once

#include <new>

#include "morva/kt_object.h"

template <class Derived>
class KT_Copyable : public KT_Object {
 public:
  // An owned deep copy (allocated with KT_Object::operator new); null when memory runs out.
  Derived* clone() const noexcept {
    try {
      return new Derived(static_cast<const Derived&>(*this));
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }

 protected:
  KT_Copyable() noexcept = default;
  KT_Copyable(const KT_Copyable&) noexcept = default;
  KT_Copyable& operator=(const KT_Copyable&) = delete;
};

// KT_Smart_Pointer: the host's shared-ownership pointer; each holder registers with the pool from
// SPMP and the pointee is deleted when its last holder goes.
#pragma once

#include <type_traits>

#include "morvaconf/kt_spmem_pool.h"

template <class T>
class KT_Smart_Pointer {
 public:
  KT_Smart_Pointer() noexcept = default;
  // Becomes a holder of `pointee` (null: empty).
  KT_Smart_Pointer(T* pointee) : m_pointee(pointee) { hold(pointee); }
  KT_Smart_Pointer(const KT_Smart_Pointer& other) : KT_Smart_Pointer(other.m_pointee) {}
  // Drops the holder; the pointee is deleted when no holder is left. The pointer is kept.
  ~KT_Smart_Pointer() { release(m_pointee); }

  KT_Smart_Pointer& operator=(const KT_Smart_Pointer& other) { return *this = other.m_pointee; }
  // Holds `pointee` instead. The new holder registers before the old one drops, so assigning the
  // held pointee, or one that only the old pointee keeps alive, leaves it alive.
  KT_Smart_Pointer& operator=(T* pointee) {
    hold(pointee);
    T* old = m_pointee;
    m_pointee = pointee;
    release(old);
    return *this;
  }

  T* operator->() const noexcept { return m_pointee; }
  T& operator*() const noexcept { return *m_pointee; }
  T* get() const noexcept { return m_pointee; }

  friend bool operator==(const KT_Smart_Pointer& holder, const T* pointee) noexcept {
    return holder.m_pointee == pointee;
  }

 private:
  // One object is one registry entry whatever static type holds it: a polymorphic pointee is
  // registered by the address of its most-derived object.
  static const void* key(T* pointee) {
    if constexpr (std::is_polymorphic_v<T>) {
      return dynamic_cast<const void*>(pointee);
    } else {
      return pointee;
    }
  }
  static void hold(T* pointee) {
    if (pointee != nullptr) SPMP()->add_reference(key(pointee));
  }
  static void release(T* pointee) {
    if (pointee != nullptr && SPMP()->remove_reference(key(pointee)) == 0) delete pointee;
  }

  T* m_pointee = nullptr;
};

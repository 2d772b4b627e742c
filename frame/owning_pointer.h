// Owning_Pointer: holds an object that the plug-in has just made until a host setter has copied it,
// so that it is deleted exactly once whether the setter returns or throws.
#pragma once

#include <cstddef>
#include <type_traits>

// Owning_Pointer<T> frees with delete (through a virtual destructor when T has one);
// Owning_Pointer<T[]> holds an array and frees it with delete[].
template <class T>
class Owning_Pointer {
 public:
  using element_type = std::remove_extent_t<T>;

  // Owns `pointer` (null: nothing to delete).
  explicit Owning_Pointer(element_type* pointer = nullptr) noexcept : m_pointer(pointer), m_owner(true) {}
  Owning_Pointer(const Owning_Pointer&) = delete;
  Owning_Pointer& operator=(const Owning_Pointer&) = delete;
  ~Owning_Pointer() { reset(); }

  // Deletes the pointee when owned; the holder is empty afterwards.
  void reset() noexcept {
    if (m_owner && m_pointer != nullptr) {
      if constexpr (std::is_array_v<T>) {
        delete[] m_pointer;
      } else {
        delete m_pointer;
      }
    }
    m_pointer = nullptr;
    m_owner = false;
  }

  // Gives the pointee up without deleting it; the caller owns what it answers.
  element_type* release() noexcept {
    element_type* pointer = m_pointer;
    m_pointer = nullptr;
    m_owner = false;
    return pointer;
  }

  element_type* get() const noexcept { return m_pointer; }
  element_type* operator->() const noexcept requires(!std::is_array_v<T>) { return m_pointer; }
  element_type& operator[](std::size_t index) const noexcept requires std::is_array_v<T> {
    return m_pointer[index];
  }

 private:
  element_type* m_pointer;
  bool m_owner;
};

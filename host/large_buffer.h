// Large_Buffer: the host's large pixel buffers, the decoded images of a drawing and the parts of
// them converted for a page. A buffer of 2 MiB or more is mapped on its own and asks for huge
// pages: touching fresh memory 4 KiB at a time costs more than converting the pixels into it. Its
// elements are not set when it is made, since each buffer is written whole before it is read and
// writing it twice would cost as much again.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

// Memory for `bytes` bytes, mapped with huge pages asked for from 2 MiB on; throws std::bad_alloc
// when there is none. Freed by large_free with the same `bytes`.
void* large_allocate(std::size_t bytes);
void large_free(void* memory, std::size_t bytes) noexcept;

template <class T>
class Large_Buffer {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                "elements are left unset and copied as bytes");

 public:
  Large_Buffer() = default;
  // `count` elements, none of them set: the caller writes each before it is read. Throws
  // std::bad_alloc when there is no memory for them.
  explicit Large_Buffer(std::size_t count) {
    if (count == 0) return;
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    m_data = static_cast<T*>(large_allocate(count * sizeof(T)));
    m_count = count;
  }
  ~Large_Buffer() { large_free(m_data, m_count * sizeof(T)); }
  Large_Buffer(Large_Buffer&& other) noexcept
      : m_data(std::exchange(other.m_data, nullptr)), m_count(std::exchange(other.m_count, 0)) {}
  Large_Buffer& operator=(Large_Buffer&& other) noexcept {
    std::swap(m_data, other.m_data);
    std::swap(m_count, other.m_count);
    return *this;
  }
  Large_Buffer(const Large_Buffer&) = delete;
  Large_Buffer& operator=(const Large_Buffer&) = delete;

  T* data() { return m_data; }
  const T* data() const { return m_data; }
  std::size_t size() const { return m_count; }
  bool empty() const { return m_count == 0; }
  T* begin() { return m_data; }
  T* end() { return m_data + m_count; }
  const T* begin() const { return m_data; }
  const T* end() const { return m_data + m_count; }
  T& operator[](std::size_t i) { return m_data[i]; }
  const T& operator[](std::size_t i) const { return m_data[i]; }

 private:
  T* m_data = nullptr;
  std::size_t m_count = 0;
};

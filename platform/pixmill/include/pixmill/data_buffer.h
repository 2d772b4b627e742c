// DataBuffer: a block of bytes that a RowReader copies rows into.
#pragma once

#include <cstddef>
#include <memory>

#include "pixmill/pixmill_api.h"

namespace Pxm {

class PIXMILL_API DataBuffer {
 public:
  // Empty: size 0, data null.
  DataBuffer() noexcept;
  ~DataBuffer();
  DataBuffer(const DataBuffer&) = delete;
  DataBuffer& operator=(const DataBuffer&) = delete;

  // A new block of `bytes` bytes, all 0, replaces the old one. False, and the buffer empty, when
  // the block cannot be allocated or while "pixmill:DataBuffer::setSize" fails.
  bool setSize(std::size_t bytes) noexcept;

  // The block, owned by the buffer; null while the buffer is empty.
  unsigned char* data() noexcept { return m_data.get(); }
  const unsigned char* data() const noexcept { return m_data.get(); }
  std::size_t size() const noexcept { return m_size; }

 private:
  std::unique_ptr<unsigned char[]> m_data;
  std::size_t m_size = 0;
};

}  // namespace Pxm

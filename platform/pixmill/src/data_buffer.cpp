// DataBuffer: one zeroed block of bytes, replaced whole on every setSize.
#include <pixmill/data_buffer.h>
#include <pixmill_stub/state.h>

#include <new>

namespace Pxm {

DataBuffer::DataBuffer() noexcept { ++pixmill_stub::state().live_data_buffers; }

DataBuffer::~DataBuffer() { --pixmill_stub::state().live_data_buffers; }

bool DataBuffer::setSize(std::size_t bytes) noexcept {
  m_data.reset();
  m_size = 0;
  if (test_state::injected_failure(pixmill_stub::kSetSize)) return false;
  m_data.reset(new (std::nothrow) unsigned char[bytes]());
  if (!m_data) return false;
  m_size = bytes;
  return true;
}

}  // namespace Pxm

// The printer stream's records (README.md) and their hand-back through the output callback.
#pragma once

#include <cstdint>
#include <string>

#include "block_reader.h"

namespace stream_writer {

// A record's payload under construction: little-endian integers, texts and bytes as they lie.
class Payload {
 public:
  void byte(uint8_t value) { m_bytes.push_back(static_cast<char>(value)); }
  void u16(uint16_t value);
  void u32(uint32_t value);
  void i32(int32_t value) { u32(static_cast<uint32_t>(value)); }
  void i64(int64_t value);
  void text(const std::string& value);  // at most 1024 bytes (longer ones are never read)
  // `size` bytes as they lie.
  void append(const unsigned char* data, size_t size) { m_bytes.append(reinterpret_cast<const char*>(data), size); }
  void clear() { m_bytes.clear(); }
  const std::string& bytes() const { return m_bytes; }

 private:
  std::string m_bytes;
};

// A block record ('F'): its name and every field.
void encode_block(const block_reader::Block& block, Payload& payload);

class Output {
 public:
  explicit Output(block_reader::Output_Callback callback) : m_callback(callback) {}
  // Hands the record back: its header, then its payload in pieces of at most 4096 bytes. False,
  // and the rest of the record not sent, when the callback answers 0.
  bool record(char tag, const Payload& payload) const;

 private:
  bool piece(const char* data, size_t size) const;

  block_reader::Output_Callback m_callback;
};

}  // namespace stream_writer

// Encoding the records of the printer stream and handing them back in pieces.
#include "stream_writer.h"

#include <algorithm>

namespace stream_writer {

namespace {

constexpr size_t kPieceBytes = 4096;
// One tag byte then the payload length as a u32, which is what `record` builds its header from.
constexpr size_t kHeaderBytes = 5;

}  // namespace

void Payload::u16(uint16_t value) {
  byte(static_cast<uint8_t>(value));
  byte(static_cast<uint8_t>(value >> 8));
}

void Payload::u32(uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) byte(static_cast<uint8_t>(value >> shift));
}

// Through uint64_t so a negative number goes as its two's complement: -1 gives eight 0xFF bytes.
void Payload::i64(int64_t value) {
  const auto bits = static_cast<uint64_t>(value);
  for (int shift = 0; shift < 64; shift += 8) byte(static_cast<uint8_t>(bits >> shift));
}

// A u16 length prefix then the bytes, with no terminator; "ab" gives 02 00 61 62.
void Payload::text(const std::string& value) {
  u16(static_cast<uint16_t>(value.size()));
  m_bytes.append(value);
}

void encode_block(const block_reader::Block& block, Payload& payload) {
  payload.text(block.name);
  payload.u16(static_cast<uint16_t>(block.fields.size()));
  // Each field is its name, a kind byte ('t' or 'i'), then the text or an eight-byte number.
  for (const block_reader::Field& field : block.fields) {
    payload.text(field.name);
    if (field.is_text) {
      payload.byte('t');
      payload.text(field.text);
    } else {
      payload.byte('i');
      payload.i64(field.number);
    }
  }
}

bool Output::piece(const char* data, size_t size) const { return m_callback(0, data, static_cast<int32_t>(size)) != 0; }

bool Output::record(char tag, const Payload& payload) const {
  const std::string& bytes = payload.bytes();
  Payload header;
  header.byte(static_cast<uint8_t>(tag));
  header.u32(static_cast<uint32_t>(bytes.size()));
  if (!piece(header.bytes().data(), kHeaderBytes)) return false;
  // A payload of 10000 bytes goes as pieces of 4096, 4096 and 1808; an empty one sends only the
  // header.
  for (size_t sent = 0; sent < bytes.size(); sent += kPieceBytes) {
    if (!piece(bytes.data() + sent, std::min(kPieceBytes, bytes.size() - sent))) return false;
  }
  return true;
}

}  // namespace stream_writer

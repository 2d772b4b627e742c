// Printer-stream bytes built by hand, little-endian, for the tests that read the stream byte by byte.
#pragma once

#include <cstdint>
#include <string>

// Builds a byte string by appending fields. Every appender returns the same object so calls chain,
// and multi-byte values go out low byte first, so u16(0x1234) appends 0x34 then 0x12.
struct Bytes {
  std::string data;
  Bytes& u8(uint8_t v) {
    data.push_back(static_cast<char>(v));
    return *this;
  }
  Bytes& u16(uint16_t v) { return u8(static_cast<uint8_t>(v)).u8(static_cast<uint8_t>(v >> 8)); }
  Bytes& u32(uint32_t v) { return u16(static_cast<uint16_t>(v)).u16(static_cast<uint16_t>(v >> 16)); }
  // The high half is shifted as unsigned, so a negative value gives its two's-complement bytes
  // without a signed shift.
  Bytes& i64(int64_t v) {
    return u32(static_cast<uint32_t>(v)).u32(static_cast<uint32_t>(static_cast<uint64_t>(v) >> 32));
  }
  // A two-byte length (the size cast to 16 bits), then the raw characters with no terminator.
  Bytes& text(const std::string& t) {
    u16(static_cast<uint16_t>(t.size()));
    data += t;
    return *this;
  }
  Bytes& rect(int32_t l, int32_t t, int32_t r, int32_t b) {
    return u32(static_cast<uint32_t>(l))
        .u32(static_cast<uint32_t>(t))
        .u32(static_cast<uint32_t>(r))
        .u32(static_cast<uint32_t>(b));
  }
  // A record with this payload.
  Bytes& record(char tag, const Bytes& payload) {
    // Tag byte, four-byte payload length, then the payload itself; record(tag) below makes a
    // five-byte record of length zero.
    u8(static_cast<uint8_t>(tag)).u32(static_cast<uint32_t>(payload.data.size()));
    data += payload.data;
    return *this;
  }
  Bytes& record(char tag) { return record(tag, Bytes{}); }
};

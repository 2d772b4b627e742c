// Test-side decoder of resource sections and their payloads, independent of the compiler's writer.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "resource_model.h"

namespace rc_test {

// Resources of a section by (type, id). Throws std::runtime_error when the header, an entry or a
// payload's place is malformed, when two entries share type and id, or when a payload does not
// start 4-aligned after the entry table.
std::map<std::pair<uint32_t, uint32_t>, std::vector<unsigned char>> read_section(
    const std::vector<unsigned char>& section);

// Payload decoders; each throws std::runtime_error when a field runs past the payload or bytes
// are left over.
std::u16string decode_string(const std::vector<unsigned char>& payload);
win32_rc::Image decode_bitmap(const std::vector<unsigned char>& payload);
win32_rc::Dialog decode_dialog(const std::vector<unsigned char>& payload);
win32_rc::VersionInfo decode_version(const std::vector<unsigned char>& payload);

// The bytes of a file; throws std::runtime_error when it cannot be read.
std::vector<unsigned char> read_binary_file(const std::string& path);

}  // namespace rc_test

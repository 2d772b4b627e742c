// The contents of an RT_VERSION resource (layout in win32_image.h), decoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace win32_version {

struct StringTable {
  uint32_t key;  // language << 16 | code page
  std::vector<std::pair<std::wstring, std::wstring>> pairs;
};

struct VersionInfo {
  uint32_t fileVersionMS, fileVersionLS, productVersionMS, productVersionLS, fileType;
  // language | code page << 16; nullopt when the resource has no translation list at all
  std::optional<std::vector<uint32_t>> translations;
  std::vector<StringTable> tables;
};

// Decodes a payload; nullopt when any count, length or text runs past its end.
std::optional<VersionInfo> decode_version_payload(const unsigned char* data, size_t size);

}  // namespace win32_version

// Decoding of RT_VERSION payloads.
#include "version_payload.h"

#include <win32_image.h>
#include <win32_stub/state.h>

#include <atomic>

#include "byte_reader.h"

namespace {

// Counts every call to decode_version_payload, including payloads that fail; atomic so that
// decodes on any thread add to it, and read through version_payloads_decoded.
std::atomic<unsigned long> decoded{0};

}  // namespace

unsigned long win32_stub::version_payloads_decoded() { return decoded; }

namespace win32_version {

std::optional<VersionInfo> decode_version_payload(const unsigned char* data, size_t size) {
  // Counted before any check, so a payload rejected at its first field still adds one.
  ++decoded;
  win32_image_format::ByteReader in(data, size);
  VersionInfo info{};
  uint32_t translations = 0;
  // The fixed head is five u32 fields and the translation count; any one of them running short
  // rejects the whole payload.
  if (!in.u32(info.fileVersionMS) || !in.u32(info.fileVersionLS) || !in.u32(info.productVersionMS) ||
      !in.u32(info.productVersionLS) || !in.u32(info.fileType) || !in.u32(translations)) {
    return std::nullopt;
  }
  // Every count is checked against what is left before anything is kept for it.
  if (translations != win32_image::kNoTranslationList) {
    // Each translation is one u32, so the count may be at most a quarter of what is left; with 12
    // left, 3 pass and 4 fail. This bound is what lets the reads in the loop below go unchecked.
    if (translations > in.remaining() / 4) return std::nullopt;
    info.translations.emplace(translations);
    for (uint32_t& translation : *info.translations) in.u32(translation);
  }

  uint32_t tables = 0;
  // A table needs at least its key and pair count, 8 together, so a huge count fails here before
  // any table is made.
  if (!in.u32(tables) || tables > in.remaining() / 8) return std::nullopt;
  for (uint32_t t = 0; t < tables; ++t) {
    StringTable table{};
    uint32_t pairs = 0;
    if (!in.u32(table.key) || !in.u32(pairs) || pairs > in.remaining() / 8) return std::nullopt;
    for (uint32_t p = 0; p < pairs; ++p) {
      std::wstring key, value;
      // A text running past the end drops the whole payload; no partial VersionInfo is returned.
      if (!in.text(key) || !in.text(value)) return std::nullopt;
      table.pairs.emplace_back(std::move(key), std::move(value));
    }
    info.tables.push_back(std::move(table));
  }
  return info;
}

}  // namespace win32_version

// Writing version blocks and looking values up in them.
#include "version_block.h"

#include <win32_image.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace win32_version {

namespace {

constexpr uint32_t kMagic = 0x314B4256;  // "VBK1"
constexpr size_t kFixedOffset = 8;
// The counts follow the fixed info at 8 + 52 = 60, and the header ends 16 bytes later, at 76.
constexpr size_t kCountsOffset = kFixedOffset + sizeof(VS_FIXEDFILEINFO);
constexpr size_t kHeaderSize = kCountsOffset + 16;
// A string table takes three 32-bit fields and a pair takes four.
constexpr size_t kTableSize = 12;
constexpr size_t kPairSize = 16;
constexpr size_t kChar = sizeof(wchar_t);

// The layout stores texts as raw 4-byte wchar_t, and everything after the header stays 4-aligned
// only because the header size is a multiple of 4.
static_assert(kHeaderSize % 4 == 0 && kChar == 4);

void put_u32(std::vector<unsigned char>& block, size_t at, size_t value) {
  // The value is cut to 32 bits. make_version_block checks that the total fits before writing any
  // offset.
  const uint32_t word = static_cast<uint32_t>(value);
  std::memcpy(block.data() + at, &word, 4);
}

// Writes `text` with its terminator at `at`; answers the offset after it.
size_t put_text(std::vector<unsigned char>& block, size_t at, const std::wstring& text) {
  // The terminator is copied too, which is why text.size() + 1 characters are written.
  std::memcpy(block.data() + at, text.c_str(), (text.size() + 1) * kChar);
  return at + (text.size() + 1) * kChar;
}

VS_FIXEDFILEINFO fixed_info(const VersionInfo& info) {
  VS_FIXEDFILEINFO fixed{};
  // dwFileFlags stays zero and only the mask is set.
  fixed.dwSignature = VS_FFI_SIGNATURE;
  fixed.dwStrucVersion = 0x00010000;
  fixed.dwFileVersionMS = info.fileVersionMS;
  fixed.dwFileVersionLS = info.fileVersionLS;
  fixed.dwProductVersionMS = info.productVersionMS;
  fixed.dwProductVersionLS = info.productVersionLS;
  fixed.dwFileFlagsMask = 0x3F;
  fixed.dwFileOS = VOS__WINDOWS32;
  fixed.dwFileType = info.fileType;
  return fixed;
}

// Read access to a block, every access checked against the size the block states.
class BlockView {
 public:
  // The first 8 bytes are read before any size is known, so `block` must have at least that many.
  // A stated size below the header size is refused, so every header field can be read.
  static std::optional<BlockView> open(const unsigned char* block) {
    uint32_t magic = 0, size = 0;
    std::memcpy(&magic, block, 4);
    if (magic != kMagic) return std::nullopt;
    std::memcpy(&size, block + 4, 4);
    if (size < kHeaderSize) return std::nullopt;
    return BlockView(block, size);
  }

  bool u32(uint64_t at, uint32_t& value) const {
    // `at` is 64-bit, so at + 4 cannot wrap around.
    if (at + 4 > size_) return false;
    std::memcpy(&value, block_ + at, 4);
    return true;
  }

  // An array of `count` items of `itemSize` bytes at `at` lies inside the block.
  bool holds(uint64_t at, uint64_t count, uint64_t itemSize) const { return at <= size_ && count * itemSize <= size_ - at; }

  // The text of `length` characters (terminator included) at `at`.
  std::optional<std::wstring> text(uint32_t at, uint32_t length) const {
    // A length of 0 has no room for the terminator and is refused.
    if (length == 0 || !holds(at, length, kChar)) return std::nullopt;
    std::wstring out(length - 1, L'\0');
    std::memcpy(out.data(), block_ + at, (length - 1) * kChar);
    wchar_t terminator = 0;
    std::memcpy(&terminator, block_ + at + (length - 1) * kChar, kChar);
    // The last character must be NUL, and it is left out of the answer.
    if (terminator != L'\0') return std::nullopt;
    return out;
  }

  // This offset is not checked, so callers check it with holds or text first.
  const unsigned char* at(uint32_t offset) const { return block_ + offset; }

 private:
  BlockView(const unsigned char* block, uint32_t size) : block_(block), size_(size) {}

  const unsigned char* block_;
  uint32_t size_;
};

bool same_name(std::wstring_view a, std::wstring_view b) {
  // Only ASCII letters are folded, so "VarFileInfo" matches "varfileinfo".
  const auto lower = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c; };
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Exactly eight hex digits are accepted, in either case. "040904B0" gives 0x040904B0.
std::optional<uint32_t> parse_hex8(std::wstring_view text) {
  if (text.size() != 8) return std::nullopt;
  uint32_t value = 0;
  for (const wchar_t c : text) {
    uint32_t digit = 0;
    if (c >= L'0' && c <= L'9') {
      digit = c - L'0';
    } else if (c >= L'a' && c <= L'f') {
      digit = c - L'a' + 10;
    } else if (c >= L'A' && c <= L'F') {
      digit = c - L'A' + 10;
    } else {
      return std::nullopt;
    }
    value = value << 4 | digit;
  }
  return value;
}

// The parts of a path after its leading "\"; nullopt for an empty part or no leading "\".
std::optional<std::vector<std::wstring_view>> split_query(std::wstring_view path) {
  // "\StringFileInfo\040904b0\ProductName" gives three parts. A doubled or trailing "\" makes an
  // empty part and fails.
  if (path.empty() || path.front() != L'\\') return std::nullopt;
  std::vector<std::wstring_view> parts;
  path.remove_prefix(1);
  while (true) {
    const size_t end = path.find(L'\\');
    parts.push_back(path.substr(0, end));
    if (parts.back().empty()) return std::nullopt;
    if (end == std::wstring_view::npos) return parts;
    path.remove_prefix(end + 1);
  }
}

std::optional<Value> translations(const BlockView& block) {
  uint32_t count = 0, offset = 0;
  // The sentinel count means there is no list, which is different from a list of 0 entries.
  if (!block.u32(kCountsOffset, count) || count == win32_image::kNoTranslationList ||
      !block.u32(kCountsOffset + 4, offset) || !block.holds(offset, count, 4)) {
    return std::nullopt;
  }
  // holds has passed, so count * 4 fits within the block's 32-bit size.
  return Value{block.at(offset), count * 4};
}

std::optional<Value> string_value(const BlockView& block, uint32_t key, std::wstring_view name) {
  uint32_t tables = 0, tableOffset = 0;
  if (!block.u32(kCountsOffset + 8, tables) || !block.u32(kCountsOffset + 12, tableOffset) ||
      !block.holds(tableOffset, tables, kTableSize)) {
    return std::nullopt;
  }
  for (uint32_t t = 0; t < tables; ++t) {
    const uint64_t table = tableOffset + uint64_t{t} * kTableSize;
    uint32_t tableKey = 0, pairs = 0, pairOffset = 0;
    // These reads need no checks because holds has covered the whole table array.
    block.u32(table, tableKey);
    block.u32(table + 4, pairs);
    block.u32(table + 8, pairOffset);
    // Every table with the key is searched in order, and the first matching pair wins.
    if (tableKey != key) continue;
    // A pair array that lies outside the block fails the whole lookup rather than being skipped.
    if (!block.holds(pairOffset, pairs, kPairSize)) return std::nullopt;
    for (uint32_t p = 0; p < pairs; ++p) {
      const uint64_t pair = pairOffset + uint64_t{p} * kPairSize;
      uint32_t keyAt = 0, keyLength = 0, valueAt = 0, valueLength = 0;
      block.u32(pair, keyAt);
      block.u32(pair + 4, keyLength);
      block.u32(pair + 8, valueAt);
      block.u32(pair + 12, valueLength);
      const std::optional<std::wstring> pairKey = block.text(keyAt, keyLength);
      // A pair whose key cannot be read is skipped.
      if (!pairKey || !same_name(*pairKey, name)) continue;
      if (!block.text(valueAt, valueLength)) return std::nullopt;
      // The length is in characters, terminator included.
      return Value{block.at(valueAt), valueLength};
    }
  }
  return std::nullopt;
}

}  // namespace

std::vector<unsigned char> make_version_block(const VersionInfo& info) {
  size_t pairCount = 0;
  size_t textBytes = 0;
  for (const StringTable& table : info.tables) {
    pairCount += table.pairs.size();
    // The 2 covers the key's and the value's terminators.
    for (const auto& [key, value] : table.pairs) textBytes += (key.size() + value.size() + 2) * kChar;
  }
  const std::vector<uint32_t> none;
  // Without translations, no entries are written. The count field still gets the sentinel, not 0.
  const std::vector<uint32_t>& listed = info.translations ? *info.translations : none;
  const size_t translationAt = kHeaderSize;
  const size_t tableAt = translationAt + listed.size() * 4;
  const size_t pairAt = tableAt + info.tables.size() * kTableSize;
  size_t textAt = pairAt + pairCount * kPairSize;
  // One table with the pair ("A", "xy") and no translations gives tableAt 76, pairAt 88, textAt
  // 104, text bytes (1 + 2 + 2) * 4 = 20, and a total of 124.
  const size_t total = textAt + textBytes;
  // A total beyond 32 bits gives an empty block, since the offsets could not be stored.
  if (total > UINT32_MAX) return {};

  std::vector<unsigned char> block(total);
  put_u32(block, 0, kMagic);
  put_u32(block, 4, total);
  const VS_FIXEDFILEINFO fixed = fixed_info(info);
  std::memcpy(block.data() + kFixedOffset, &fixed, sizeof fixed);
  put_u32(block, kCountsOffset, info.translations ? listed.size() : win32_image::kNoTranslationList);
  put_u32(block, kCountsOffset + 4, translationAt);
  put_u32(block, kCountsOffset + 8, info.tables.size());
  put_u32(block, kCountsOffset + 12, tableAt);
  for (size_t i = 0; i < listed.size(); ++i) put_u32(block, translationAt + 4 * i, listed[i]);
  size_t table = tableAt;
  size_t pair = pairAt;
  for (const StringTable& entry : info.tables) {
    put_u32(block, table, entry.key);
    put_u32(block, table + 4, entry.pairs.size());
    put_u32(block, table + 8, pair);
    table += kTableSize;
    for (const auto& [key, value] : entry.pairs) {
      // Each key's text is followed directly by its value's text, and textAt advances past both.
      put_u32(block, pair, textAt);
      put_u32(block, pair + 4, key.size() + 1);
      textAt = put_text(block, textAt, key);
      put_u32(block, pair + 8, textAt);
      put_u32(block, pair + 12, value.size() + 1);
      textAt = put_text(block, textAt, value);
      pair += kPairSize;
    }
  }
  return block;
}

std::optional<Value> query_version_block(const unsigned char* data, std::wstring_view path) {
  const std::optional<BlockView> block = BlockView::open(data);
  if (!block) return std::nullopt;
  // "\" is handled before splitting, because split_query would see an empty part there and fail.
  if (path == L"\\") return Value{block->at(kFixedOffset), sizeof(VS_FIXEDFILEINFO)};
  const std::optional<std::vector<std::wstring_view>> parts = split_query(path);
  if (!parts) return std::nullopt;
  if (parts->size() == 2 && same_name((*parts)[0], L"VarFileInfo") && same_name((*parts)[1], L"Translation")) {
    return translations(*block);
  }
  if (parts->size() == 3 && same_name((*parts)[0], L"StringFileInfo")) {
    // A second part that is not eight hex digits falls through to nullopt.
    if (const std::optional<uint32_t> key = parse_hex8((*parts)[1])) return string_value(*block, *key, (*parts)[2]);
  }
  return std::nullopt;
}

}  // namespace win32_version

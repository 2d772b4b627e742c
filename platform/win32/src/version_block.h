// The version block that GetFileVersionInfoW hands out, in this stand-in's own layout, and the
// lookups of VerQueryValueW in it. The block states its own size and every offset in it, so a
// lookup never reads outside a block that this code made, however its bytes were changed since.
//
// Layout (native 32-bit values, offsets from the block's start, everything 4-aligned):
//   0  magic "VBK1", total size, VS_FIXEDFILEINFO (52 bytes),
//      translation count (kNoTranslationList when there is no list), translation offset,
//      string-table count, string-table offset
//   string table: key (language << 16 | code page), pair count, pair offset
//   pair: key offset, key length, value offset, value length (lengths in wchar_t, terminator included)
//   texts: zero-terminated wchar_t
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "version_payload.h"

namespace win32_version {

std::vector<unsigned char> make_version_block(const VersionInfo& info);

struct Value {
  const void* data;
  unsigned int length;  // bytes for binary values, characters with the terminator for texts
};
// The value at `path` ("\", "\VarFileInfo\Translation", "\StringFileInfo\<8 hex digits>\<key>");
// nullopt for any other path, for a translation list that the block does not have, or for a block
// that does not hold together.
std::optional<Value> query_version_block(const unsigned char* block, std::wstring_view path);

}  // namespace win32_version

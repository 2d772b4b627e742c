// Which version resource a file answers when it holds several sections, and that reading it decodes
// one version resource at most, however many sections share a payload.
#include <windows.h>

#include <string>

#include "module_test.h"
#include "section_builder.h"
#include "test_module_image.h"

namespace {

using section_builder::Bytes;
using section_builder::put_u32;

// A version resource whose one string table claims `pairs` pairs and holds one fewer: decoding it
// walks every pair before it finds the last one missing.
Bytes broken_payload(uint32_t pairs) {
  Bytes payload;
  for (const uint32_t value : {0x000C0000u, 0u, 0x000C0000u, 0u, uint32_t{VFT_DLL}, 0u, 1u, test_image::kEnglishKey,
                               pairs}) {
    put_u32(payload, value);
  }
  for (uint32_t i = 1; i < pairs; ++i) {
    section_builder::put_text(payload, u"Key");
    section_builder::put_text(payload, u"Value");
  }
  return payload;
}

// `count` sections back to back, each with one version resource: the same payload, after them all.
Bytes sections_sharing(size_t count, const Bytes& payload) {
  const size_t sectionSize = section_builder::entry_at(1);
  const size_t payloadAt = count * sectionSize;
  Bytes file;
  for (size_t i = 0; i < count; ++i) {
    const size_t at = i * sectionSize;
    file.insert(file.end(), std::begin(win32_image::kSectionMagic), std::end(win32_image::kSectionMagic));
    for (const size_t value : {size_t{win32_image::kSectionFormat}, payloadAt + payload.size() - at, size_t{1},
                               size_t{RT_VERSION}, size_t{1}, payloadAt - at, payload.size()}) {
      put_u32(file, static_cast<uint32_t>(value));
    }
  }
  file.insert(file.end(), payload.begin(), payload.end());
  return file;
}

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Search_Case {
  const char* name;
  Bytes file;
  bool found;  // the test module's version resource
};

using VersionSearchTest = ModuleTest;

TEST_F(VersionSearchTest, TheFirstSectionWithAVersionResourceDecidesAndIsDecodedAlone) {
  const Bytes intact = test_image::section();
  const Bytes strings = section_builder::section({{RT_STRING, 1, section_builder::string_payload(u"x")}});
  const Search_Case cases[] = {
      {"an intact one before sections that share a broken payload", intact + sections_sharing(500, broken_payload(500)),
       true},
      {"sections without one before an intact one", strings + strings + intact, true},
      // An intact resource after a broken one is not looked for: the search would decode every
      // candidate then.
      {"sections that share a broken payload before an intact one", sections_sharing(500, broken_payload(500)) + intact,
       false},
      {"a broken one before an intact one", sections_sharing(1, broken_payload(2)) + intact, false},
  };
  for (const Search_Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring file = wide(folder_.write_bytes("search.mdv", c.file));
    const unsigned long before = win32_stub::version_payloads_decoded();
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), nullptr);
    EXPECT_EQ(win32_stub::version_payloads_decoded() - before, 1u);
    if (!c.found) {
      EXPECT_EQ(size, 0u);
      EXPECT_EQ(GetLastError(), DWORD{ERROR_RESOURCE_TYPE_NOT_FOUND});
      continue;
    }
    ASSERT_GT(size, 0u);
    Bytes block(size);
    ASSERT_TRUE(GetFileVersionInfoW(file.c_str(), 0, size, block.data()));
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\StringFileInfo\\040904B0\\CompanyName", &value, &length));
    EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(value)), L"ZARVO");
  }
}

}  // namespace

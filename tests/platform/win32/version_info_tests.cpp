// Version resources read from module files, and lookups in the version block.
#include <fcntl.h>
#include <unistd.h>
#include <windows.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "module_test.h"
#include "section_builder.h"
#include "test_module_image.h"

namespace {

using section_builder::Bytes;

// The version block of a file, in a heap block of exactly its size; empty when there is none.
Bytes version_block(const std::wstring& file) {
  // The handle starts at a nonzero value so that the check below proves the call writes zero into
  // it.
  DWORD handle = 7;
  const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &handle);
  EXPECT_EQ(handle, 0u);
  // A size of zero means the file has no readable version resource, and the caller gets an empty
  // block.
  if (size == 0) return {};
  // The block is exactly as large as the reported size, so any pointer a later lookup returns past
  // its end lies outside the allocation; NoChangedByteMakesALookupReadOutsideTheBlock relies on
  // this.
  Bytes block(size);
  EXPECT_TRUE(GetFileVersionInfoW(file.c_str(), 0, size, block.data()));
  return block;
}

std::wstring query_text(const Bytes& block, const wchar_t* path) {
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block.data(), path, &value, &length)) return L"<none>";
  const auto* text = static_cast<const wchar_t*>(value);
  EXPECT_GT(length, 0u);
  // The length is in wide characters and includes the terminator: "ZARVO" gives 6 and a
  // 5-character string, and an empty value gives 1.
  EXPECT_EQ(text[length - 1], L'\0') << "length counts the terminator";
  return std::wstring(text, length - 1);
}

using VersionInfoTest = ModuleTest;

// Reading the version must not run the module: the entry log stays empty and the module is not
// among the loaded ones.
TEST_F(VersionInfoTest, ReadsTheFixedPartFromAModuleFileWithoutLoadingIt) {
  const Bytes block = version_block(module_);
  ASSERT_FALSE(block.empty());
  void* value = nullptr;
  UINT length = 0;
  // The root path answers the fixed part, which must be exactly one VS_FIXEDFILEINFO.
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", &value, &length));
  ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
  VS_FIXEDFILEINFO fixed;
  std::memcpy(&fixed, value, sizeof fixed);
  const section_builder::Version expected = test_image::version();
  EXPECT_EQ(fixed.dwSignature, VS_FFI_SIGNATURE);
  EXPECT_EQ(fixed.dwFileVersionMS, expected.fileMS);
  EXPECT_EQ(fixed.dwFileVersionLS, expected.fileLS);
  EXPECT_EQ(fixed.dwProductVersionMS, expected.productMS);
  EXPECT_EQ(fixed.dwProductVersionLS, expected.productLS);
  EXPECT_EQ(fixed.dwFileType, DWORD{VFT_DLL});
  EXPECT_EQ(fixed.dwFileOS, DWORD{VOS__WINDOWS32});

  EXPECT_TRUE(entry_log::calls().empty()) << "the module was loaded";
  EXPECT_EQ(GetModuleHandleW(module_.c_str()), nullptr);
}

TEST_F(VersionInfoTest, AnswersTheTranslations) {
  const Bytes block = version_block(module_);
  void* value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &length));
  // Eight bytes are two 32-bit translation entries.
  ASSERT_EQ(length, 8u);
  DWORD translations[2];
  std::memcpy(translations, value, sizeof translations);
  EXPECT_EQ(translations[0], 0x04B00409u);
  EXPECT_EQ(translations[1], 0x04E4040Cu);
}

TEST_F(VersionInfoTest, AnswersStringValuesByTableAndKey) {
  const Bytes block = version_block(module_);
  // The second and third rows show that table and key names match regardless of case, the empty
  // Comments value is answered as an empty string, and the last two rows are a key missing from
  // one table and a table that does not exist.
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"\\StringFileInfo\\040904B0\\CompanyName", L"ZARVO"},
      {L"\\StringFileInfo\\040904b0\\companyname", L"ZARVO"},
      {L"\\stringfileinfo\\040904B0\\FileVersion", L"12.0.0.0.0"},
      {L"\\StringFileInfo\\040904B0\\Comments", L""},
      {L"\\StringFileInfo\\040C04E4\\CompanyName", L"ZARVO \u00C9dition"},
      {L"\\StringFileInfo\\040C04E4\\FileVersion", L"<none>"},
      {L"\\StringFileInfo\\040904E4\\CompanyName", L"<none>"},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(query_text(block, path), expected) << path;
}

TEST_F(VersionInfoTest, AnswersNothingForOtherPaths) {
  const Bytes block = version_block(module_);
  // Each path must fail: empty, doubled or missing separators, a trailing separator, a node that
  // holds no value itself, table names that are not exactly eight hex digits, and a path that
  // continues below a string value.
  const wchar_t* paths[] = {
      L"",
      L"\\\\",
      L"VarFileInfo\\Translation",
      L"\\VarFileInfo",
      L"\\VarFileInfo\\Translation\\",
      L"\\VarFileInfo\\\\Translation",
      L"\\StringFileInfo\\040904B0",
      L"\\StringFileInfo\\040904B\\CompanyName",
      L"\\StringFileInfo\\040904B00\\CompanyName",
      L"\\StringFileInfo\\0409 4B0\\CompanyName",
      L"\\StringFileInfo\\040904G0\\CompanyName",
      L"\\StringFileInfo\\040904B0\\CompanyName\\More",
  };
  for (const wchar_t* path : paths) {
    void* value = nullptr;
    UINT length = 0;
    EXPECT_FALSE(VerQueryValueW(block.data(), path, &value, &length)) << path;
  }
}

// The version handle argument may be null here.
TEST_F(VersionInfoTest, ABufferTooSmallGetsNothing) {
  const DWORD size = GetFileVersionInfoSizeW(module_.c_str(), nullptr);
  ASSERT_GT(size, 0u);
  Bytes block(size, 0xAB);
  // One byte short is not enough.
  EXPECT_FALSE(GetFileVersionInfoW(module_.c_str(), 0, size - 1, block.data()));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INSUFFICIENT_BUFFER});
  // Comparing the whole buffer with its fill proves that nothing was written, not even partly.
  EXPECT_EQ(block, Bytes(size, 0xAB));
  // A null buffer fails even when the size is right.
  EXPECT_FALSE(GetFileVersionInfoW(module_.c_str(), 0, size, nullptr));
}

// With the translation list present but empty, the lookup succeeds with length zero; starting
// length at 99 proves the call writes it.
TEST_F(VersionInfoTest, AnEmptyTranslationListIsAnswered) {
  section_builder::Version version = test_image::version();
  version.translations.clear();
  const std::wstring file = wide(folder_.write_bytes(
      "empty.mdv", section_builder::section({{RT_VERSION, 1, section_builder::version_payload(version)}})));
  const Bytes block = version_block(file);
  ASSERT_FALSE(block.empty());
  void* value = nullptr;
  UINT length = 99;
  EXPECT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &length));
  EXPECT_EQ(length, 0u);
}

TEST_F(VersionInfoTest, AResourceWithoutATranslationListHasNone) {
  section_builder::Version version = test_image::version();
  version.translations.clear();
  Bytes payload = section_builder::version_payload(version);
  // Offset 20 holds the translation count, the same field that the translationsPastPayload case
  // sets too large.
  section_builder::set_u32(payload, 20, 0xFFFFFFFF);  // the count that says "no list at all"
  const std::wstring file =
      wide(folder_.write_bytes("none.mdv", section_builder::section({{RT_VERSION, 1, payload}})));
  const Bytes block = version_block(file);
  ASSERT_FALSE(block.empty());
  void* value = nullptr;
  UINT length = 99;
  // Clearing the error first proves that the failed query itself set
  // ERROR_RESOURCE_TYPE_NOT_FOUND.
  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &length));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_RESOURCE_TYPE_NOT_FOUND});
  // The rest of the resource is there all the same.
  EXPECT_EQ(query_text(block, L"\\StringFileInfo\\040904B0\\CompanyName"), L"ZARVO");
  // The fixed part is still answered after the translation lookup fails.
  EXPECT_TRUE(VerQueryValueW(block.data(), L"\\", &value, &length));
}

// A file as a module file would hold a section: among other bytes.
Bytes file_with(const Bytes& section) {
  // Seven leading bytes and four trailing ones keep the section away from both the start and the
  // end of the file, so the search must find it inside other data.
  Bytes file = {'\x7F', 'E', 'L', 'F', 1, 2, 3};
  file.insert(file.end(), section.begin(), section.end());
  file.insert(file.end(), {0xDE, 0xAD, 0xBE, 0xEF});
  return file;
}

Bytes version_section(const Bytes& payload) { return section_builder::section({{RT_VERSION, 1, payload}}); }

// A version payload up to its first string table's pair count, for payloads broken after it.
Bytes payload_head(uint32_t pairCount) {
  // The nine 32-bit words end with the first table's pair count, so a caller appends pair data
  // directly after it, at offset 36.
  Bytes payload;
  for (const uint32_t value : {0x000C0000u, 0u, 0x000C0000u, 0u, uint32_t{VFT_DLL}, 0u, 1u, test_image::kEnglishKey,
                               pairCount}) {
    section_builder::put_u32(payload, value);
  }
  return payload;
}

TEST_F(VersionInfoTest, FilesWithoutAnIntactVersionResourceHaveNone) {
  const Bytes good = section_builder::version_payload(test_image::version());
  struct Case {
    const char* what;
    Bytes file;
  };
  // The text claims 40 code units, but the payload ends 3 units later.
  Bytes textPastPayload = payload_head(1);
  section_builder::put_u32(textPastPayload, 40);  // 40 code units, of which 3 follow
  section_builder::put_units(textPastPayload, u"abc");
  // The key is written with put_text, then a value of length 1 followed by a bare u"v" without the
  // padding that put_text would add.
  Bytes lastTextUnpadded = payload_head(1);
  section_builder::put_text(lastTextUnpadded, u"Key");
  section_builder::put_u32(lastTextUnpadded, 1);
  section_builder::put_units(lastTextUnpadded, u"v");
  Bytes translationsPastPayload = good;
  // The count 0x40000000 times 4 bytes per entry is 2^32, which wraps to 0 in 32-bit arithmetic;
  // the resource must be refused all the same.
  section_builder::set_u32(translationsPastPayload, 20, 0x40000000);
  const Case cases[] = {
      {"an empty file", {}},
      {"no section", {'M', 'Z', 0, 0, 'P', 'E'}},
      {"the magic alone", file_with(Bytes(std::begin(win32_image::kSectionMagic), std::end(win32_image::kSectionMagic)))},
      {"a section without a version resource",
       file_with(section_builder::section({{RT_STRING, 1, section_builder::string_payload(u"x")}}))},
      {"a broken section", file_with([&] {
         Bytes s = version_section(good);
         // A field of the first entry gets an out-of-range value, so the section itself is broken.
         section_builder::set_u32(s, section_builder::entry_at(0) + 12, 1 << 20);
         return s;
       }())},
      {"a payload shorter than its fixed part", file_with(version_section(Bytes(12, 0)))},
      {"a translation count past the payload", file_with(version_section(translationsPastPayload))},
      {"a pair count past the payload", file_with(version_section(payload_head(0x10000000)))},
      {"a text length past the payload", file_with(version_section(textPastPayload))},
      {"a text without its padding", file_with(version_section(lastTextUnpadded))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case rewrites the same file name before it is read.
    const std::wstring file = wide(folder_.write_bytes("broken.mdv", c.file));
    EXPECT_EQ(GetFileVersionInfoSizeW(file.c_str(), nullptr), 0u);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_RESOURCE_TYPE_NOT_FOUND});
    // Even a generous 4096-byte buffer gets nothing.
    Bytes block(4096);
    EXPECT_FALSE(GetFileVersionInfoW(file.c_str(), 0, 4096, block.data()));
  }
}

TEST_F(VersionInfoTest, FilesThatCannotBeReadHaveNone) {
  const std::wstring huge = folder_.wide("huge.mdv");
  const int fd = open(folder_.path("huge.mdv").c_str(), O_CREAT | O_WRONLY, 0600);
  ASSERT_GE(fd, 0);
  // 65 × 1024 × 1024 is 68,157,440 bytes; the file must be refused with ERROR_BAD_FORMAT, not
  // read.
  ASSERT_EQ(ftruncate(fd, 65 * 1024 * 1024), 0);  // sparse: takes no room
  close(fd);
  // The last case is a relative path, which is refused as a parameter error before any file is
  // looked for.
  const std::pair<std::wstring, DWORD> cases[] = {
      {folder_.wide("missing.mdv"), ERROR_FILE_NOT_FOUND},
      {folder_.wide("missing/zarvo.mdv"), ERROR_FILE_NOT_FOUND},
      {folder_.wide("plotters"), ERROR_BAD_FORMAT},
      {huge, ERROR_BAD_FORMAT},
      {L"plotters\\zarvo.mdv", ERROR_INVALID_PARAMETER},
  };
  for (const auto& [file, error] : cases) {
    SCOPED_TRACE(testing::PrintToString(file));
    EXPECT_EQ(GetFileVersionInfoSizeW(file.c_str(), nullptr), 0u);
    EXPECT_EQ(GetLastError(), error);
  }
  // A null file name gives size zero as well.
  EXPECT_EQ(GetFileVersionInfoSizeW(nullptr, nullptr), 0u);
}

TEST_F(VersionInfoTest, ABrokenSectionBeforeAnIntactOneIsPassedOver) {
  Bytes broken = version_section(section_builder::version_payload(test_image::version()));
  // A section whose format version is unknown is skipped and the search goes on, whereas a broken
  // version payload ends the search (see version_search_tests.cpp).
  broken[8] = 9;  // format version
  Bytes file = file_with(broken);
  const Bytes intact = file_with(test_image::section());
  file.insert(file.end(), intact.begin(), intact.end());
  const Bytes block = version_block(wide(folder_.write_bytes("two.mdv", file)));
  EXPECT_EQ(query_text(block, L"\\StringFileInfo\\040904B0\\CompanyName"), L"ZARVO");
}

// Every lookup that VerQueryValueW answers lies inside the block, whatever byte was changed after
// the block was made (all but its size, which a caller must leave alone).
TEST_F(VersionInfoTest, NoChangedByteMakesALookupReadOutsideTheBlock) {
  // Every byte of a real block is set in turn to four values, and each answered lookup along the
  // five paths is checked to lie inside the block.
  const Bytes good = version_block(module_);
  ASSERT_FALSE(good.empty());
  const wchar_t* paths[] = {L"\\", L"\\VarFileInfo\\Translation", L"\\StringFileInfo\\040904B0\\CompanyName",
                            L"\\StringFileInfo\\040904B0\\Comments", L"\\StringFileInfo\\040C04E4\\CompanyName"};
  for (size_t at = 0; at < good.size(); ++at) {
    // Bytes 4 to 7 hold the block's stated size; ABlockThatStatesTooSmallASizeAnswersNothing
    // changes them on purpose.
    if (at >= 4 && at < 8) continue;
    for (const unsigned char value : {0x00, 0x01, 0x80, 0xFF}) {
      Bytes block = good;
      block[at] = value;
      for (const wchar_t* path : paths) {
        void* found = nullptr;
        UINT length = 0;
        if (!VerQueryValueW(block.data(), path, &found, &length)) continue;
        // String values count wide characters and all other values count bytes; only
        // StringFileInfo paths have 'S' at index 1, so "ZARVO" with length 6 covers 12 bytes.
        const size_t bytes = path[1] == L'S' ? length * sizeof(wchar_t) : length;
        const auto* begin = static_cast<const unsigned char*>(found);
        // ASSERT stops at the first stray pointer, which the message names by the changed byte.
        ASSERT_GE(begin, block.data()) << "byte " << at;
        ASSERT_LE(begin + bytes, block.data() + block.size()) << "byte " << at;
      }
    }
  }
}

TEST_F(VersionInfoTest, ABlockThatStatesTooSmallASizeAnswersNothing) {
  Bytes block = version_block(module_);
  ASSERT_GT(block.size(), 16u);
  for (const uint32_t size : {0u, 8u, 40u}) {
    // The stated sizes 0, 8 and 40 are all smaller than the real block, and with any of them
    // neither lookup may be answered.
    std::memcpy(block.data() + 4, &size, 4);
    void* value = nullptr;
    UINT length = 0;
    EXPECT_FALSE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &length)) << size;
    EXPECT_FALSE(VerQueryValueW(block.data(), L"\\", &value, &length)) << size;
  }
}

}  // namespace

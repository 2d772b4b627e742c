// Resource sections that are broken in every way the format allows: they answer no resources and
// are never read outside the bytes registered.
#include <win32_image.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "section_builder.h"
#include "win32_test.h"

namespace {

using section_builder::Bytes;
using section_builder::entry_at;
using section_builder::set_u32;

// Two string resources, ids 1 and 2, of six characters each; an intact lookup answers 6 for both.
Bytes good_section() {
  return section_builder::section({{RT_STRING, 1, section_builder::string_payload(u"intact")},
                                   {RT_STRING, 2, section_builder::string_payload(u"second")}});
}

// An address inside the test program, which registers sections for itself.
const char kProgramAnchor = 0;

// Registers sections for the test program itself, each in a heap block of exactly its size so
// that a read past its end is caught.
class BrokenSectionTest : public Win32Test {
 protected:
  // Unregistering before the base teardown means the next test starts with no section for the
  // program.
  void TearDown() override {
    win32_image::unregister_module(&kProgramAnchor);
    Win32Test::TearDown();
  }

  // The bytes are kept in a fixture member so they outlive the registration. Each call registers
  // again for the same anchor, and the loops below rely on that to replace the previous section.
  void register_section(const Bytes& bytes) {
    registered = bytes;
    registered.shrink_to_fit();
    win32_image::register_resource_section(&kProgramAnchor, registered.data(), registered.size());
  }

  // With a null module the lookup uses the sections registered for the program. The answer is the
  // number of characters copied, and 0 when no string is found.
  static int load_string(UINT id) {
    wchar_t buffer[32];
    return LoadStringW(nullptr, id, buffer, 32);
  }

  Bytes registered;
};

TEST_F(BrokenSectionTest, AnIntactSectionAnswers) {
  register_section(good_section());
  EXPECT_EQ(load_string(1), 6);
  EXPECT_EQ(load_string(2), 6);
}

// A label for the trace and a function that damages a copy of the good section in place.
struct Breakage {
  const char* what;
  std::function<void(Bytes&)> breakIt;
};

// Each entry breaks one rule of the layout through offsets that section_builder exposes. The
// overflow cases choose values that wrap 32 bits: an offset plus (0xFFFFFFFF - offset + 5) wraps
// to 4.
const Breakage kBreakages[] = {
    {"bad magic", [](Bytes& b) { b[7] = 0x1B; }},
    {"another format version", [](Bytes& b) { set_u32(b, section_builder::kFormatAt, 2); }},
    {"total size past the registered bytes", [](Bytes& b) { set_u32(b, section_builder::kTotalSizeAt, b.size() + 4); }},
    {"total size smaller than the header", [](Bytes& b) { set_u32(b, section_builder::kTotalSizeAt, 12); }},
    {"entry table past the section", [](Bytes& b) { set_u32(b, section_builder::kCountAt, 1000); }},
    {"entry count whose table size overflows", [](Bytes& b) { set_u32(b, section_builder::kCountAt, 0x10000001); }},
    {"entry offset past the end", [](Bytes& b) { set_u32(b, entry_at(0) + 8, b.size() + 4); }},
    {"entry size past the end", [](Bytes& b) { set_u32(b, entry_at(1) + 12, 64); }},
    {"entry offset plus size overflows",
     [](Bytes& b) { set_u32(b, entry_at(1) + 12, 0xFFFFFFFFu - section_builder::get_u32(b, entry_at(1) + 8) + 5); }},
    {"payload inside the entry table", [](Bytes& b) { set_u32(b, entry_at(1) + 8, entry_at(1)); }},
    {"payload not 4-aligned", [](Bytes& b) { set_u32(b, entry_at(1) + 8, section_builder::get_u32(b, entry_at(1) + 8) + 2); }},
    {"registered bytes cut short", [](Bytes& b) { b.resize(b.size() - 4); }},
    {"registered bytes shorter than a header", [](Bytes& b) { b.resize(12); }},
    {"nothing registered", [](Bytes& b) { b.clear(); }},
};

// Each breakage is applied to a fresh good copy. Even entry 2, which most breakages leave alone,
// must not be found, because damage anywhere discards the whole section, which the lookup reports
// as ERROR_RESOURCE_TYPE_NOT_FOUND.
TEST_F(BrokenSectionTest, ABrokenSectionAnswersNoResources) {
  for (const Breakage& breakage : kBreakages) {
    SCOPED_TRACE(breakage.what);
    Bytes bytes = good_section();
    breakage.breakIt(bytes);
    register_section(bytes);
    EXPECT_EQ(load_string(1), 0) << "no entry of a broken section counts";
    EXPECT_EQ(win32_image::find_resource(nullptr, RT_STRING, 2).data, nullptr);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_RESOURCE_TYPE_NOT_FOUND});
  }
}

// Three bytes cannot hold whole UTF-16 characters, so only entry 1 fails, with ERROR_BAD_FORMAT;
// entry 2 in the same section still loads.
TEST_F(BrokenSectionTest, AStringOfAnOddByteCountIsRefusedAlone) {
  register_section(section_builder::section({{RT_STRING, 1, Bytes{'a', 0, 'b'}},
                                             {RT_STRING, 2, section_builder::string_payload(u"second")}}));
  EXPECT_EQ(load_string(1), 0);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_BAD_FORMAT});
  EXPECT_EQ(load_string(2), 6);
}

// Every byte in turn is set to each of four values. Any resource found must lie wholly inside
// `registered`, and load_string also runs so that its copy from the payload is exercised. An
// ASSERT stops at the first byte that breaks this.
TEST_F(BrokenSectionTest, NoChangedByteMakesALookupReadOutsideTheSection) {
  const Bytes good = good_section();
  for (size_t at = 0; at < good.size(); ++at) {
    for (const unsigned char value : {0x00, 0x01, 0x7F, 0xFF}) {
      Bytes bytes = good;
      bytes[at] = value;
      register_section(bytes);
      for (const UINT id : {1u, 2u}) {
        const win32_image::Resource found = win32_image::find_resource(nullptr, RT_STRING, id);
        if (found.data) {
          ASSERT_GE(found.data, registered.data()) << "byte " << at;
          ASSERT_LE(found.data + found.size, registered.data() + registered.size()) << "byte " << at;
        }
        load_string(id);
      }
    }
  }
}

}  // namespace

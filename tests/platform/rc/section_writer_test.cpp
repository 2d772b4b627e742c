// The section writer and payload encoders: byte layout, alignment, limits, and decoding back.
#include "section_writer.h"

#include <gtest/gtest.h>
#include <win32_image.h>

#include <cstring>
#include <optional>
#include <stdexcept>

#include "payload_encoder.h"
#include "section_reader.h"

namespace {

using win32_rc::SectionEntry;

// Reads a little-endian 32-bit value. at() throws std::out_of_range if the bytes end early,
// failing the test instead of reading past the vector.
uint32_t u32_at(const std::vector<unsigned char>& bytes, size_t offset) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | bytes.at(offset + static_cast<size_t>(i));
  return value;
}

// Turns a brace list into a byte vector, for comparing or passing as a payload.
std::vector<unsigned char> bytes_of(std::initializer_list<unsigned char> values) { return values; }

TEST(SectionWriter, SortsEntriesAndAlignsEveryPayload) {
  // Entries are given unsorted, and the section must order them by type, then id.
  const std::vector<unsigned char> section = win32_rc::write_section({
      {RT_STRING, 5, bytes_of({1, 2, 3})},
      {RT_BITMAP, 9, bytes_of({4, 5, 6, 7, 8})},
      {RT_STRING, 2, {}},
      {RT_DIALOG, 1, bytes_of({9})},
  });
  // The header is an 8-byte magic, then format 1 at offset 8, the total size at 12 and the entry
  // count at 16. The 16-byte entries (type, id, offset, size) follow from 20.
  ASSERT_EQ(0, std::memcmp(section.data(), win32_image::kSectionMagic, 8));
  EXPECT_EQ(1u, u32_at(section, 8));
  EXPECT_EQ(section.size(), u32_at(section, 12));
  ASSERT_EQ(4u, u32_at(section, 16));

  // Table ends at 20 + 4 * 16 = 84; payloads follow in table order, each 4-aligned.
  struct Expected {
    uint32_t type, id, offset, size;
  };
  // Bitmap: 5 bytes at 84, padded to 92. Dialog: 1 byte at 92, padded to 96. The empty string 2
  // takes no space, so string 5 also starts at 96, and its 3 bytes pad to 100, the section size.
  const Expected expected[] = {
      {RT_BITMAP, 9, 84, 5},
      {RT_DIALOG, 1, 92, 1},
      {RT_STRING, 2, 96, 0},
      {RT_STRING, 5, 96, 3},
  };
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    const size_t at = win32_image::kHeaderSize + i * win32_image::kEntrySize;
    EXPECT_EQ(expected[i].type, u32_at(section, at));
    EXPECT_EQ(expected[i].id, u32_at(section, at + 4));
    EXPECT_EQ(expected[i].offset, u32_at(section, at + 8));
    EXPECT_EQ(expected[i].size, u32_at(section, at + 12));
  }
  EXPECT_EQ(100u, section.size());
  // Padding bytes are zero.
  EXPECT_EQ(bytes_of({4, 5, 6, 7, 8, 0, 0, 0, 9, 0, 0, 0, 1, 2, 3, 0}),
            std::vector<unsigned char>(section.begin() + 84, section.end()));
}

TEST(SectionWriter, EmptySectionIsJustTheHeader) {
  // An empty list still yields a header whose total is its own size and whose count is 0.
  const std::vector<unsigned char> section = win32_rc::write_section({});
  EXPECT_EQ(win32_image::kHeaderSize, section.size());
  EXPECT_EQ(win32_image::kHeaderSize, u32_at(section, 12));
  EXPECT_EQ(0u, u32_at(section, 16));
}

TEST(SectionWriter, RejectsTwoResourcesWithTheSameTypeAndId) {
  // The two RT_STRING 7 entries clash even though they are not adjacent and their payloads differ.
  // BITMAP 7 in between shares only the id.
  EXPECT_THROW(win32_rc::write_section({{RT_STRING, 7, {}}, {RT_BITMAP, 7, {}}, {RT_STRING, 7, bytes_of({1})}}),
               std::invalid_argument);
}

TEST(PayloadWriter, TextIsLengthUnitsAndZeroPadding) {
  win32_rc::PayloadWriter writer;
  // Each text is a 32-bit unit count, then its units low byte first, then zero padding to a
  // multiple of 4. The first takes 4 + 8 = 12 bytes and needs no padding; "xyz" takes 4 + 6 = 10
  // bytes plus 2 zeros. The surrogate pair D83D DE00 appears as 3D D8 00 DE.
  writer.text(u"a\u00e9\U0001F600");  // 4 code units: a, e-acute, a surrogate pair
  writer.text(u"xyz");
  EXPECT_EQ(bytes_of({4, 0, 0, 0, 'a', 0, 0xE9, 0, 0x3D, 0xD8, 0x00, 0xDE,  //
                      3, 0, 0, 0, 'x', 0, 'y',  0, 'z',  0,    0,    0}),
            writer.data());
}

TEST(PayloadWriter, TextLimitIsWhatABufferOf4096UnitsHolds) {
  win32_rc::PayloadWriter writer;
  // kMaxTextUnits units are accepted and one more throws std::length_error, both in
  // PayloadWriter::text and in encode_string.
  EXPECT_NO_THROW(writer.text(std::u16string(win32_rc::kMaxTextUnits, u'x')));
  EXPECT_THROW(writer.text(std::u16string(win32_rc::kMaxTextUnits + 1, u'x')), std::length_error);
  EXPECT_THROW(win32_rc::encode_string(std::u16string(win32_rc::kMaxTextUnits + 1, u'x')), std::length_error);
}

TEST(PayloadEncoder, StringIsTheBareCodeUnits) {
  // Unlike PayloadWriter::text, a string payload has no length or padding: 3 units give 6 bytes,
  // and an empty string gives an empty payload.
  EXPECT_EQ(bytes_of({'O', 0, 'K', 0, 0xFC, 0}), win32_rc::encode_string(u"OK\u00fc"));
  EXPECT_TRUE(win32_rc::encode_string(u"").empty());
}

TEST(PayloadEncoder, BitmapDecodesBack) {
  const win32_rc::Image image{3, 2, {0x00FF0000, 0x0000FF00, 0x000000FF}, {0, 1, 2, 2, 1, 0}};
  const auto payload = win32_rc::encode_bitmap(image);
  // A 16-byte header (width, height, bits per pixel, colour count), then 4 bytes per palette
  // colour, then one byte per pixel.
  EXPECT_EQ(16u + 3 * 4 + 6, payload.size());
  const win32_rc::Image decoded = rc_test::decode_bitmap(payload);
  EXPECT_EQ(image.width, decoded.width);
  EXPECT_EQ(image.height, decoded.height);
  EXPECT_EQ(image.palette, decoded.palette);
  EXPECT_EQ(image.pixels, decoded.pixels);
}

TEST(PayloadEncoder, RejectsInconsistentImages) {
  const win32_rc::Image bad[] = {
      {1, 1, {}, {0}},                             // no palette
      {1, 1, std::vector<uint32_t>(257, 0), {0}},  // palette too large
      {2, 2, {0}, {0, 0, 0}},                      // a pixel short
      {2, 1, {0, 1}, {1, 2}},                      // pixel outside the palette
  };
  // Each inconsistent image is rejected with std::invalid_argument instead of being encoded.
  for (const auto& image : bad) EXPECT_THROW(win32_rc::encode_bitmap(image), std::invalid_argument);
}

TEST(PayloadEncoder, DialogDecodesBack) {
  win32_rc::Dialog dialog;
  dialog.style = 0x80C00280;
  dialog.x = -4;
  dialog.y = 7;
  dialog.cx = 287;
  dialog.cy = 91;
  dialog.caption = u"Caption";
  dialog.font_points = 9;
  dialog.font_face = u"Face";
  // The last Control field is the script line, which is not encoded, so the loop below does not
  // compare it.
  dialog.controls.push_back({u"Static", u"Label", 0, 1041, 0x50020200, 10, 6, 60, 8, 0});
  dialog.controls.push_back({u"Static", u"", 138, -1, 0x5000000E, 6, -70, 64, 16, 0});
  const win32_rc::Dialog decoded = rc_test::decode_dialog(win32_rc::encode_dialog(dialog));
  EXPECT_EQ(dialog.style, decoded.style);
  EXPECT_EQ(std::vector<int32_t>({-4, 7, 287, 91}),
            std::vector<int32_t>({decoded.x, decoded.y, decoded.cx, decoded.cy}));
  EXPECT_EQ(u"Caption", decoded.caption);
  EXPECT_EQ(9u, decoded.font_points);
  EXPECT_EQ(u"Face", decoded.font_face);
  ASSERT_EQ(2u, decoded.controls.size());
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const auto& want = dialog.controls[i];
    const auto& got = decoded.controls[i];
    EXPECT_EQ(want.class_name, got.class_name);
    EXPECT_EQ(want.text, got.text);
    EXPECT_EQ(want.image_id, got.image_id);
    EXPECT_EQ(want.id, got.id);
    EXPECT_EQ(want.style, got.style);
    EXPECT_EQ(std::vector<int32_t>({want.x, want.y, want.cx, want.cy}),
              std::vector<int32_t>({got.x, got.y, got.cx, got.cy}));
  }
}

TEST(PayloadEncoder, VersionDecodesBack) {
  win32_rc::VersionInfo version;
  version.file_version_ms = 0x000A0001;
  version.file_version_ls = 0x002C0064;
  version.product_version_ms = 0x000C0000;
  version.product_version_ls = 0x00000001;
  version.file_type = 2;
  version.translations = {0x04B00409, 0x04E40407};
  // The second table has no pairs, to check that an empty table survives the round trip.
  version.tables = {{0x040904B0, {{u"CompanyName", u"ZARVO"}, {u"Empty", u""}}}, {0x040704E4, {}}};
  const win32_rc::VersionInfo decoded = rc_test::decode_version(win32_rc::encode_version(version));
  EXPECT_EQ(version.file_version_ms, decoded.file_version_ms);
  EXPECT_EQ(version.file_version_ls, decoded.file_version_ls);
  EXPECT_EQ(version.product_version_ms, decoded.product_version_ms);
  EXPECT_EQ(version.product_version_ls, decoded.product_version_ls);
  EXPECT_EQ(version.file_type, decoded.file_type);
  EXPECT_EQ(version.translations, decoded.translations);
  ASSERT_EQ(2u, decoded.tables.size());
  EXPECT_EQ(0x040904B0u, decoded.tables[0].key);
  EXPECT_EQ(version.tables[0].pairs, decoded.tables[0].pairs);
  EXPECT_EQ(0x040704E4u, decoded.tables[1].key);
  EXPECT_TRUE(decoded.tables[1].pairs.empty());
}

// The translation count after the five fixed numbers: none, an empty list, or the list's size.
TEST(PayloadEncoder, VersionTellsNoTranslationListFromAnEmptyOne) {
  const struct {
    std::optional<std::vector<uint32_t>> translations;
    uint32_t count;
    size_t size;
  } cases[] = {
      {std::nullopt, 0xFFFFFFFF, 28},
      {std::vector<uint32_t>{}, 0, 28},
      {std::vector<uint32_t>{0x04B00409}, 1, 32},
  };
  for (const auto& c : cases) {
    win32_rc::VersionInfo version;
    version.translations = c.translations;
    const std::vector<unsigned char> payload = win32_rc::encode_version(version);
    ASSERT_EQ(c.size, payload.size()) << c.count;
    EXPECT_EQ(c.count, u32_at(payload, 20));
    EXPECT_EQ(c.translations, rc_test::decode_version(payload).translations) << c.count;
  }
}

TEST(PayloadEncoder, ScriptGivesOneEntryPerResource) {
  win32_rc::Script script;
  script.strings = {{1, u"one", 0}, {2, u"two", 0}};
  script.bitmaps = {{1, "a.xpm", 0}};
  script.dialogs.resize(1);
  script.dialogs[0].id = 3;
  script.versions.resize(1);
  script.versions[0].id = 1;
  // Bitmap contents come from this map, keyed by bitmap id; the asserted palette entry 0x123456
  // shows they are taken from here.
  const std::map<uint32_t, win32_rc::Image> images{{1, {1, 1, {0x123456}, {0}}}};
  const auto resources = rc_test::read_section(win32_rc::write_section(win32_rc::encode_script(script, images)));
  // Two strings, one bitmap, one dialog and one version give five entries, each looked up by
  // (type, id).
  ASSERT_EQ(5u, resources.size());
  EXPECT_EQ(u"two", rc_test::decode_string(resources.at({RT_STRING, 2})));
  EXPECT_EQ(0x123456u, rc_test::decode_bitmap(resources.at({RT_BITMAP, 1})).palette.at(0));
  EXPECT_NO_THROW(rc_test::decode_dialog(resources.at({RT_DIALOG, 3})));
  EXPECT_NO_THROW(rc_test::decode_version(resources.at({RT_VERSION, 1})));

  // With no image supplied for bitmap 1, encoding the script throws std::invalid_argument.
  EXPECT_THROW(win32_rc::encode_script(script, {}), std::invalid_argument);
}

}  // namespace

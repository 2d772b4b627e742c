// The resource section built from resources/ for this build: the texts, bitmaps, status dialogs
// and version block that the plug-in and its resource library carry.
#include <gtest/gtest.h>
#include <win32_image.h>

#include <string>

#include "section_reader.h"

namespace {

using Resources = std::map<std::pair<uint32_t, uint32_t>, std::vector<unsigned char>>;

// Reads the built section once for the whole suite into a map from (resource type, id) to payload
// bytes, shared by every test.
class BuiltResources : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // RC_TEST_LIBRARY_SECTION is a path set by the build; the plug-in's copy is read only by the
    // first test.
    resources = new Resources(rc_test::read_section(rc_test::read_binary_file(RC_TEST_LIBRARY_SECTION)));
  }
  static void TearDownTestSuite() {
    delete resources;
    resources = nullptr;
  }
  // at throws when the pair is absent, so each test asserts the count first to fail with a clear
  // message instead.
  static const std::vector<unsigned char>& payload(uint32_t type, uint32_t id) { return resources->at({type, id}); }

  static Resources* resources;
};

Resources* BuiltResources::resources = nullptr;

TEST_F(BuiltResources, PluginAndResourceLibraryCarryTheSameSection) {
  // Byte-for-byte equality of the two files, so every check below, made on the library's copy,
  // holds for the plug-in's as well.
  EXPECT_EQ(rc_test::read_binary_file(RC_TEST_LIBRARY_SECTION), rc_test::read_binary_file(RC_TEST_PLUGIN_SECTION));
}

TEST_F(BuiltResources, StringTableHoldsTheExactTexts) {
  const std::pair<uint32_t, const char16_t*> expected[] = {
      {1, u" Driver - by ZARVO : Custom Properties"},
      {2, u" - by %s"},
      {3, u"White"},
      {4, u"Red"},
      {5, u"Yellow"},
      {6, u"Green"},
      {7, u"Cyan"},
      {8, u"Blue"},
      {9, u"Magenta"},
      {10, u"Black"},
      {11, u"Other Colors"},
      {100, u"INTERNAL ERROR - Memory allocation"},
      {101, u"INTERNAL ERROR - Unexpected NULL pointer"},
      {102, u"INTERNAL ERROR - Device initialization failure"},
      {103, u"INTERNAL ERROR - Driver initialization failure"},
      {104, u"Rasterforge File Writer DLL load failure"},
      {105, u"Failure enabling Rasterforge checkpointing"},
      {106, u"Rasterforge memory available failure"},
      {107, u"Rasterforge main image creation failure"},
      {108, u"Rasterforge: Image is invalid"},
      {109, u"Rasterforge make write context failure"},
      {110, u"Rasterforge store file failure"},
      {111, u"Rasterforge image not compatible"},
      {112, u"Failure setting Rasterforge compression"},
      {113, u"Error opening output stream."},
      {114, u"Failure opening temporary file"},
      {115, u"Morva palette install failure"},
      {116, u"Invalid color system or palette depth"},
      {117, u"Virtual Memry Low - Free Space on System Drive"},
  };
  // Counting every string entry catches extra texts, which the lookups by listed id below would
  // miss.
  size_t strings = 0;
  for (const auto& [key, payload] : *resources) strings += key.first == RT_STRING;
  EXPECT_EQ(std::size(expected), strings);
  for (const auto& [id, text] : expected) {
    SCOPED_TRACE(id);
    ASSERT_EQ(1u, resources->count({RT_STRING, id}));
    // Each text must match exactly, including the leading space of ids 1 and 2.
    EXPECT_EQ(text, rc_test::decode_string(payload(RT_STRING, id)));
  }
}

TEST_F(BuiltResources, BitmapsHaveTheirSizes) {
  struct Expected {
    uint32_t id, width, height;
  };
  // Each row is id, width and height in pixels.
  const Expected expected[] = {{138, 112, 24}, {139, 74, 80}, {140, 74, 80}, {141, 79, 79}, {143, 97, 93}};
  size_t bitmaps = 0;
  for (const auto& [key, payload] : *resources) bitmaps += key.first == RT_BITMAP;
  EXPECT_EQ(std::size(expected), bitmaps);
  for (const Expected& bitmap : expected) {
    SCOPED_TRACE(bitmap.id);
    ASSERT_EQ(1u, resources->count({RT_BITMAP, bitmap.id}));
    const win32_rc::Image image = rc_test::decode_bitmap(payload(RT_BITMAP, bitmap.id));
    EXPECT_EQ(bitmap.width, image.width);
    EXPECT_EQ(bitmap.height, image.height);
    // Pixels are palette indices, so each must fall inside the palette; ASSERT stops at the first
    // bad one rather than flooding the log.
    for (uint8_t index : image.pixels) ASSERT_LT(index, image.palette.size());
  }
}

TEST_F(BuiltResources, StatusDialogsMatchTheirLayout) {
  // The Win32 bits: WS_CHILD with WS_VISIBLE, WS_GROUP, SS_CENTERIMAGE and SS_BITMAP.
  constexpr uint32_t kChildVisible = 0x50000000, kGroup = 0x00020000, kCentreImage = 0x200, kBitmap = 0xE;
  struct Picture {
    uint32_t image;
    int32_t x, y, cx, cy;
  };
  struct Expected {
    uint32_t id;
    int32_t copies_label_width;
    Picture logo, picture;
  };
  // The three dialogs differ only in the copies label's width, the logo's x and the picture. Each
  // picture is a bitmap id, then x, y, width and height in dialog units.
  const Expected expected[] = {
      {112, 60, {138, 6, 70, 64, 16}, {143, 218, 13, 55, 62}},
      {116, 56, {138, 6, 70, 64, 16}, {140, 230, 14, 42, 53}},
      {117, 56, {138, 8, 70, 64, 16}, {141, 228, 14, 42, 53}},
  };
  for (const Expected& want : expected) {
    SCOPED_TRACE(want.id);
    ASSERT_EQ(1u, resources->count({RT_DIALOG, want.id}));
    const win32_rc::Dialog dialog = rc_test::decode_dialog(payload(RT_DIALOG, want.id));
    // Popup, visible, caption, modal frame, set-foreground; no system menu.
    EXPECT_EQ(0x80000000u | 0x10000000u | 0x00C00000u | 0x80u | 0x200u, dialog.style);
    // Position and size are compared as one list, so a failure shows all four.
    EXPECT_EQ(std::vector<int32_t>({0, 0, 287, 91}), std::vector<int32_t>({dialog.x, dialog.y, dialog.cx, dialog.cy}));
    EXPECT_EQ(u"Print Spool Status", dialog.caption);
    EXPECT_EQ(9u, dialog.font_points);
    EXPECT_EQ(u"MS Sans Serif", dialog.font_face);
    ASSERT_EQ(4u, dialog.controls.size());

    const win32_rc::Control& copies = dialog.controls[0];
    EXPECT_EQ(u"Static", copies.class_name);
    EXPECT_EQ(u"Number of Copies", copies.text);
    EXPECT_EQ(1041, copies.id);
    EXPECT_EQ(kChildVisible | kCentreImage | kGroup, copies.style);  // left-aligned: no alignment bits
    EXPECT_EQ(std::vector<int32_t>({10, 6, want.copies_label_width, 8}),
              std::vector<int32_t>({copies.x, copies.y, copies.cx, copies.cy}));

    const win32_rc::Control& page = dialog.controls[1];
    EXPECT_EQ(u"Static", page.class_name);
    EXPECT_EQ(u"Current Page", page.text);
    EXPECT_EQ(1042, page.id);
    EXPECT_EQ(kChildVisible | kGroup, page.style);
    EXPECT_EQ(std::vector<int32_t>({10, 36, 43, 8}), std::vector<int32_t>({page.x, page.y, page.cx, page.cy}));

    // Controls 2 and 3 are the logo and the picture, checked alike; the trace names which one
    // failed.
    for (size_t i = 0; i < 2; ++i) {
      SCOPED_TRACE(i == 0 ? "logo" : "picture");
      const Picture& picture = i == 0 ? want.logo : want.picture;
      const win32_rc::Control& control = dialog.controls[2 + i];
      EXPECT_EQ(u"Static", control.class_name);
      EXPECT_EQ(kChildVisible | kBitmap, control.style);
      EXPECT_EQ(picture.image, control.image_id);
      // The bitmap a control shows must exist in this same section.
      EXPECT_EQ(1u, resources->count({RT_BITMAP, control.image_id}));
      EXPECT_EQ(std::vector<int32_t>({picture.x, picture.y, picture.cx, picture.cy}),
                std::vector<int32_t>({control.x, control.y, control.cx, control.cy}));
    }
  }
}

TEST_F(BuiltResources, VersionBlockFollowsTheHostVersion) {
  struct Expected {
    const char* host;
    const char16_t* text;
    uint32_t ms, ls;
  };
  // ms holds major and minor in its high and low 16 bits, and ls the third and fifth parts of the
  // text: 10.0.45.0.100 gives 0x000A0000 and 0x002D0064, with 0x2D being 45 and 0x64 being 100.
  const Expected table[] = {
      {"10.0", u"10.0.45.0.100", 0x000A0000, 0x002D0064}, {"10.1", u"10.1.44.0.100", 0x000A0001, 0x002C0064},
      {"11.0", u"11.0.53.0.100", 0x000B0000, 0x00350064}, {"11.1", u"11.1.15.0.100", 0x000B0001, 0x000F0064},
      {"12.0", u"12.0.0.0.0", 0x000C0000, 0x00000000},
  };
  const Expected* want = nullptr;
  for (const Expected& entry : table) {
    // Chooses the row for the host version set by the build; with no match, the assert below stops
    // the test and prints that version.
    if (std::string(entry.host) == RC_TEST_HOST_VERSION) want = &entry;
  }
  ASSERT_NE(nullptr, want) << RC_TEST_HOST_VERSION;

  ASSERT_EQ(1u, resources->count({RT_VERSION, 1}));
  const win32_rc::VersionInfo version = rc_test::decode_version(payload(RT_VERSION, 1));
  EXPECT_EQ(want->ms, version.file_version_ms);
  EXPECT_EQ(want->ls, version.file_version_ls);
  EXPECT_EQ(want->ms, version.product_version_ms);
  EXPECT_EQ(want->ls, version.product_version_ls);
  EXPECT_EQ(2u, version.file_type);  // a DLL
  // One translation, US English 0x0409 with code page 0x04B0 (1200, Unicode), packed with the
  // language in the low half; the table key below puts the language in the high half.
  EXPECT_EQ(std::vector<uint32_t>({0x0409u | 0x04B0u << 16}), version.translations);
  ASSERT_EQ(1u, version.tables.size());
  EXPECT_EQ(0x040904B0u, version.tables[0].key);

  std::u16string plugin_file;
  // Each byte is widened to one UTF-16 unit, which gives the right text only for an ASCII file
  // name.
  for (char c : std::string(RC_TEST_PLUGIN_FILE)) plugin_file += static_cast<char16_t>(c);
  const std::vector<std::pair<std::u16string, std::u16string>> pairs{
      {u"CompanyName", u"ZARVO"},         {u"FileDescription", u"Morva Raster Printer Driver"},
      {u"FileVersion", want->text},       {u"InternalName", u"ZARVO"},
      {u"OriginalFilename", plugin_file}, {u"ProductName", u"Morva"},
      {u"ProductVersion", want->text},    {u"ModulePlatform", u"1"},
      {u"ModuleType", u"00000001"},
  };
  // The pairs are compared as a vector, so their order matters as well as their values.
  EXPECT_EQ(pairs, version.tables[0].pairs);
}

}  // namespace

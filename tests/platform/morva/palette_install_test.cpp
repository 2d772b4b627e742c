// Installing a colour cube into a palette: the entries it fills with which colours, copy-on-write,
// the cubes it refuses and the injected failure.
#include <morva/kt_color_cube.h>
#include <morva/kt_palette.h>
#include <test_state/test_state.h>

#include "frame/support/host_object_test.h"

namespace {

// Each test builds its own palettes from the fixture's helpers, so no palette state carries from
// one test to the next.
class PaletteInstallTest : public Host_Object_Test {
 protected:
  // The cube a palette device installs: 6 levels each, from entry 1.
  static KT_Color_Cube device_cube() {
    // The sizes given here are replaced on the next line, and validate() runs after that, so the
    // cube is validated with six levels. A cube that was never validated is refused by install
    // (see the refused cases below).
    KT_Color_Cube cube({2, 2, 2}, 1.0f, 0);
    cube.set_sizes({6, 6, 6});
    cube.validate();
    // The first index is set after validation, so the cube fills entries 1 to 216 (1 + 6 * 6 * 6 -
    // 1).
    cube.set_first_index(1);
    return cube;
  }

  // Every entry of `palette` with its colour and change count equal to those of `before`.
  static void expect_unchanged(const KT_Palette& palette, const KT_Palette& before) {
    // Compares every entry up to kEntryCount, so an install that touched any entry at all would
    // show up here.
    for (int index = 0; index < KT_Palette_Data::kEntryCount; ++index) {
      EXPECT_EQ(palette.entry(index).color, before.entry(index).color) << index;
      EXPECT_EQ(palette.entry(index).change_count, before.entry(index).change_count) << index;
    }
  }
};

TEST_F(PaletteInstallTest, SixLevelCubeFillsEntries1To216AndNothingElse) {
  KT_Palette palette;
  // Entries 0 and 217 sit just outside the cube's range, so the test can see that install stops at
  // both ends.
  palette.set_entry(0, KT_Color(9, 9, 9, 255));
  palette.set_entry(217, KT_Color(7, 7, 7, 255));
  ASSERT_TRUE(palette.install(device_cube()));

  EXPECT_EQ(palette.entry(0).color, KT_Color(9, 9, 9, 255));
  EXPECT_EQ(palette.entry(217).color, KT_Color(7, 7, 7, 255));
  // Entries from 218 were never written, so their colour value and change count both stay zero.
  for (int index = 218; index < KT_Palette_Data::kEntryCount; ++index) {
    EXPECT_EQ(palette.entry(index).color.value(), 0u) << index;
    EXPECT_EQ(palette.entry(index).change_count, 0) << index;
  }
  // On a fresh palette, install writes each cube entry exactly once, so every change count is 1
  // and every colour is opaque.
  for (int index = 1; index <= 216; ++index) {
    EXPECT_EQ(palette.entry(index).change_count, 1) << index;
    EXPECT_EQ(palette.entry(index).color.alpha, 255) << index;
  }
  struct Case {
    int index;
    uint8_t red, green, blue;
  };
  // Entry 1 + (r * 6 + g) * 6 + b holds 51 * (r, g, b).
  const Case cases[] = {{1, 0, 0, 0}, {2, 0, 0, 51}, {7, 0, 51, 0}, {37, 51, 0, 0}, {95, 102, 153, 204}, {216, 255, 255, 255}};
  for (const Case& c : cases) {
    EXPECT_EQ(palette.entry(c.index).color, KT_Color(c.red, c.green, c.blue, 255)) << c.index;
  }
  // value() puts alpha in the top byte, so opaque white packs to all ones and opaque black to
  // alpha alone.
  EXPECT_EQ(palette.entry(216).color.value(), 0xFFFFFFFFu);
  EXPECT_EQ(palette.entry(1).color.value(), 0xFF000000u);
}

TEST_F(PaletteInstallTest, InstallStampsOneNewSerial) {
  KT_Palette palette;
  // Install takes one serial from the global counter and stamps it on the palette's data.
  const LONG before = MORVA.m_change_counter;
  ASSERT_TRUE(palette.install(device_cube()));
  EXPECT_EQ(palette.data()->change_serial(), before + 1);
  EXPECT_EQ(MORVA.m_change_counter, before + 1);
}

TEST_F(PaletteInstallTest, SharedEntryDataIsCopiedFirst) {
  KT_Palette palette;
  palette.set_entry(5, KT_Color(1, 2, 3, 255));
  // The copy shares the entry data, as the next assertion checks, so install must separate the two
  // before it writes.
  KT_Palette copy = palette;
  ASSERT_EQ(palette.data(), copy.data());
  ASSERT_TRUE(palette.install(device_cube()));
  EXPECT_NE(palette.data(), copy.data());
  EXPECT_EQ(copy.entry(5).color, KT_Color(1, 2, 3, 255)) << "the other palette keeps its colours";
  EXPECT_EQ(copy.data()->reference_count(), 1);
  EXPECT_EQ(palette.data()->reference_count(), 1);
  // Entry 5 is cube index 4, which is blue level 4, i.e. 204. Its change count is 2: one for
  // set_entry and one for install.
  EXPECT_EQ(palette.entry(5).color, KT_Color(0, 0, 204, 255));
  EXPECT_EQ(palette.entry(5).change_count, 2);
}

TEST_F(PaletteInstallTest, CubesThatCannotBeInstalledLeaveThePaletteAlone) {
  struct Case {
    const char* what;
    KT_Int_RGB sizes;
    int32_t first_index;
    bool validate;
  };
  // 40 + 216 - 1 = 255 fits, but 41 runs one entry past the end. At 2147483647 the cube's last
  // entry lies beyond the int32 range.
  const Case cases[] = {
      {"never validated", {6, 6, 6}, 1, false},
      {"invalid sizes", {1, 6, 6}, 1, true},
      {"negative first index", {6, 6, 6}, -1, true},
      {"runs past entry 255", {6, 6, 6}, 41, true},
      {"first index far beyond", {2, 2, 2}, 2147483647, true},
  };
  for (const Case& c : cases) {
    KT_Palette palette;
    palette.set_entry(1, KT_Color(4, 5, 6, 255));
    // before shares the entry data, so expect_unchanged compares against the colours and counts as
    // they stood before install.
    const KT_Palette before = palette;
    const LONG serial = palette.data()->change_serial();
    KT_Color_Cube cube(c.sizes, 1.0f, c.first_index);
    if (c.validate) cube.validate();
    EXPECT_FALSE(palette.install(cube)) << c.what;
    // A refused cube stamps no new serial.
    EXPECT_EQ(palette.data()->change_serial(), serial) << c.what;
    expect_unchanged(palette, before);
  }
}

TEST_F(PaletteInstallTest, CubeEndingAtEntry255Fits) {
  KT_Palette palette;
  // The cube's last entry is 40 + 216 - 1 = 255, the palette's last entry.
  KT_Color_Cube cube({6, 6, 6}, 1.0f, 40);
  ASSERT_TRUE(cube.validate());
  ASSERT_TRUE(palette.install(cube));
  EXPECT_EQ(palette.entry(39).change_count, 0);
  EXPECT_EQ(palette.entry(40).color, KT_Color(0, 0, 0, 255));
  EXPECT_EQ(palette.entry(255).color, KT_Color(255, 255, 255, 255));
}

TEST_F(PaletteInstallTest, InjectedFailureAnswersFalseOnceWithThePaletteUnchanged) {
  KT_Palette palette;
  const KT_Palette before = palette;
  {
    // The failure lasts only for this scope and fires on the first install inside it.
    test_state::Failure failure("morva:KT_Palette::install");
    EXPECT_FALSE(palette.install(device_cube()));
    expect_unchanged(palette, before);
    EXPECT_TRUE(palette.install(device_cube())) << "the failure fires once";
  }
  // With once(2), the first install succeeds and the second one fails, as the two expectations
  // below require.
  test_state::Failure second("morva:KT_Palette::install", test_state::once(2));
  EXPECT_TRUE(palette.install(device_cube()));
  EXPECT_FALSE(palette.install(device_cube()));
}

}  // namespace

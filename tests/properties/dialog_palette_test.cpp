// DialogPalette: built once from the system palette, the host's colour cube and a grey ramp on a
// palette display; never on true colour; never rebuilt.
#include "properties/dialog_palette.h"

#include <gtest/gtest.h>
#include <morva_stub/state.h>
#include <test_state/test_state.h>
#include <win32_stub/gdi.h>

#include <array>
#include <vector>

#include "properties/custom_properties_state.h"

namespace {

using Entries = std::array<PALETTEENTRY, 256>;

// Reads all 256 entries of a built palette; if fewer come back, the expectation records a failure
// and the unread entries stay zeroed, so later comparisons against them fail as well.
Entries entries_of(CPalette& palette) {
  Entries entries{};
  EXPECT_EQ(palette.GetPaletteEntries(0, 256, entries.data()), 256u);
  return entries;
}

// Reads the system palette through a memory device context made for the screen, then deletes that
// context so later device-context and object counts are not thrown off.
Entries system_palette() {
  Entries entries{};
  const HDC screen = CreateCompatibleDC(nullptr);
  EXPECT_EQ(GetSystemPaletteEntries(screen, 0, 256, entries.data()), 256u);
  DeleteDC(screen);
  return entries;
}

// PALETTEENTRY has no equality operator, so this compares all four fields, the flags included,
// since every cube and grey entry must carry PC_NOCOLLAPSE.
bool same_entry(const PALETTEENTRY& a, const PALETTEENTRY& b) {
  return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue && a.peFlags == b.peFlags;
}

// Resets the shared test state and the custom-properties state before and after every test, so a
// palette built in one test never reaches the next.
class DialogPaletteTest : public testing::Test {
 protected:
  void SetUp() override {
    test_state::reset();
    ResetCustomPropertiesState();
  }
  void TearDown() override {
    ResetCustomPropertiesState();
    test_state::reset();
  }
};

// With nothing built since the reset, the global pointer is still null.
TEST_F(DialogPaletteTest, AbsentUntilBuilt) { EXPECT_EQ(DialogPalette, nullptr); }

TEST_F(DialogPaletteTest, PaletteDisplayGivesSystemColoursCubeAndGreyRamp) {
  // Without this call the display is true colour, as TrueColourBuildsNone shows, and no palette
  // would be built.
  win32_stub::set_display(win32_stub::Display::palette_256);
  // Read before building, so the comparison uses the same system palette that the build saw.
  const Entries system = system_palette();
  BuildDialogPalette();
  ASSERT_NE(DialogPalette, nullptr);
  const Entries entries = entries_of(*DialogPalette);

  // The first ten and last ten entries come from the system palette; indices 10 to 225 hold the
  // cube and 226 to 245 the grey ramp.
  for (int index : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255}) {
    EXPECT_TRUE(same_entry(entries[index], system[index])) << index;
  }
  // Red varies slowest, blue fastest; six levels a component.
  const BYTE levels[6] = {0, 51, 102, 153, 204, 255};
  for (int n = 0; n < 216; ++n) {
    // For n = 215: red is levels[5], green is levels[215/6%6 = 35%6 = 5] and blue is levels[215%6
    // = 5], giving 255, 255, 255 at index 225, the last cube entry just before the grey ramp.
    const PALETTEENTRY want{levels[n / 36], levels[n / 6 % 6], levels[n % 6], PC_NOCOLLAPSE};
    EXPECT_TRUE(same_entry(entries[10 + n], want)) << 10 + n;
  }
  const BYTE greys[20] = {0, 13, 26, 40, 53, 67, 80, 93, 107, 120, 134, 147, 161, 174, 187, 201, 214, 228, 241, 255};
  // Twenty greys fill indices 226 to 245, ending right where the system entries resume at 246.
  for (int i = 0; i < 20; ++i) {
    const PALETTEENTRY want{greys[i], greys[i], greys[i], PC_NOCOLLAPSE};
    EXPECT_TRUE(same_entry(entries[226 + i], want)) << 226 + i;
  }
}

TEST_F(DialogPaletteTest, TrueColourBuildsNone) {
  BuildDialogPalette();
  EXPECT_EQ(DialogPalette, nullptr);
  // A true-colour build must not leave even a temporary GDI object behind.
  EXPECT_EQ(win32_stub::live_gdi_objects(), 0);
}

// Once built it stays, also when the display changes; later openings build nothing.
TEST_F(DialogPaletteTest, BuiltOnceNeverRebuilt) {
  win32_stub::set_display(win32_stub::Display::palette_256);
  BuildDialogPalette();
  CPalette* const first = DialogPalette;
  ASSERT_NE(first, nullptr);
  const Entries entries = entries_of(*first);
  // Counted after the first build, so the builds that follow must add no object at all.
  const long objects = win32_stub::live_gdi_objects();

  BuildDialogPalette();
  EXPECT_EQ(DialogPalette, first);
  // Switching to true colour neither drops the palette nor makes a new one.
  win32_stub::set_display(win32_stub::Display::true_color);
  BuildDialogPalette();
  EXPECT_EQ(DialogPalette, first);
  win32_stub::set_display(win32_stub::Display::palette_256);
  BuildDialogPalette();
  EXPECT_EQ(DialogPalette, first);
  EXPECT_EQ(win32_stub::live_gdi_objects(), objects);
  const Entries again = entries_of(*DialogPalette);
  // The entries must be unchanged too, not merely the pointer.
  for (int index = 0; index < 256; ++index) EXPECT_TRUE(same_entry(again[index], entries[index])) << index;
}

// Built later when the first opening was on true colour.
TEST_F(DialogPaletteTest, ALaterOpeningOnAPaletteDisplayBuildsIt) {
  BuildDialogPalette();
  // A build that made nothing on true colour must not block later attempts.
  ASSERT_EQ(DialogPalette, nullptr);
  win32_stub::set_display(win32_stub::Display::palette_256);
  BuildDialogPalette();
  EXPECT_NE(DialogPalette, nullptr);
}

// A palette or device context that cannot be made leaves no palette and nothing behind; the next
// opening tries again.
TEST_F(DialogPaletteTest, RefusedObjectsBuildNoneAndLeakNothing) {
  win32_stub::set_display(win32_stub::Display::palette_256);
  // Each operation is refused in turn while the other still works, covering both ways the build
  // can fail.
  for (const char* operation : {win32_stub::kCreatePalette, win32_stub::kCreateCompatibleDC}) {
    SCOPED_TRACE(operation);
    const long contexts = win32_stub::live_device_contexts();
    const long objects = win32_stub::live_gdi_objects();
    {
      // The refusal lives only inside these braces, and once() fails just the next such call.
      test_state::Failure refused(operation, test_state::once());
      BuildDialogPalette();
    }
    EXPECT_EQ(DialogPalette, nullptr);
    EXPECT_EQ(win32_stub::live_device_contexts(), contexts);
    EXPECT_EQ(win32_stub::live_gdi_objects(), objects);
  }
  // With nothing refused any more, the build now succeeds, so neither failure latched.
  BuildDialogPalette();
  EXPECT_NE(DialogPalette, nullptr);
}

// The host's palette cannot be made: no dialog palette, nothing thrown into the dialog, nothing left.
TEST_F(DialogPaletteTest, HostPaletteOutOfMemoryBuildsNone) {
  win32_stub::set_display(win32_stub::Display::palette_256);
  const long contexts = win32_stub::live_device_contexts();
  const long objects = win32_stub::live_gdi_objects();
  {
    // from_then_on fails every object allocation while in scope, so no retry inside the build can
    // succeed; the build must swallow the failure instead of throwing.
    test_state::Failure no_memory(morva_stub::kObjectNew, test_state::from_then_on());
    EXPECT_NO_THROW(BuildDialogPalette());
  }
  EXPECT_EQ(DialogPalette, nullptr);
  EXPECT_EQ(win32_stub::live_device_contexts(), contexts);
  EXPECT_EQ(win32_stub::live_gdi_objects(), objects);
}

TEST_F(DialogPaletteTest, ResetDropsIt) {
  win32_stub::set_display(win32_stub::Display::palette_256);
  BuildDialogPalette();
  const long objects = win32_stub::live_gdi_objects();
  ResetCustomPropertiesState();
  EXPECT_EQ(DialogPalette, nullptr);
  // The reset releases exactly one GDI object, the palette.
  EXPECT_EQ(win32_stub::live_gdi_objects(), objects - 1);
}

}  // namespace

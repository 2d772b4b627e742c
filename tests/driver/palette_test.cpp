// spd_initialize_palette: the palette layout of each colour system, the colour table, the image
// hook, and the failures.
#include <gtest/gtest.h>

#include <test_state/test_state.h>

#include "device_test.h"
#include "driver/colour_table.h"
#include "driver/rasterdraw.h"

namespace {

using Key = Custom_Data_Key;

// Checks what setting the plotter definition does to the device's 256-entry palette for each
// colour system read from the selected resolution entry. System 0 writes the background, a
// six-level colour cube and a grey ramp, and binds the 8-bit indexed image action. System 1 leaves
// the palette unwritten and binds the 32-bit RGB action. System 2 writes only the background and
// the ramp. Each palette is compared with the shared index_rgb_table rows and with the palette
// handed to the renderer options, and each failure is caught as a record whose fields and the
// palette reached so far are checked; opaque builds colours with alpha 255.
KT_Color opaque(uint8_t red, uint8_t green, uint8_t blue) { return KT_Color(red, green, blue, 255); }

// The helpers read the device palette after set_plotter_definition has run; entry returns only the
// colour of an entry, not its change_count.
class Palette_Setup : public Device_Test {
 protected:
  const KT_Palette& palette() const { return device->palette(); }
  KT_Color entry(int index) const { return palette().entry(index).color; }
  // Each channel is checked on its own with the row number attached, so a mismatch names the row;
  // columns 0 to 2 of index_rgb_table hold red, green and blue.
  void expect_row(int index, KT_Color color) {
    EXPECT_EQ(index_rgb_table[index][0], color.red) << "row " << index;
    EXPECT_EQ(index_rgb_table[index][1], color.green) << "row " << index;
    EXPECT_EQ(index_rgb_table[index][2], color.blue) << "row " << index;
  }
  // The ramp fills entries 217 to 255: 37 steps of 7 from 0 to 252, then 255 twice; for example
  // entry 253 is 217 + 36, so grey 252.
  void expect_grey_ramp() {
    const uint8_t ramp[] = {0,   7,   14,  21,  28,  35,  42,  49,  56,  63,  70,  77,  84,
                            91,  98,  105, 112, 119, 126, 133, 140, 147, 154, 161, 168, 175,
                            182, 189, 196, 203, 210, 217, 224, 231, 238, 245, 252, 255, 255};
    for (int k = 0; k < 39; ++k) EXPECT_EQ(entry(217 + k), opaque(ramp[k], ramp[k], ramp[k])) << "entry " << 217 + k;
  }
};

TEST_F(Palette_Setup, APalettePageHasBackgroundCubeAndGreyRamp) {
  // With a white background, entry 0 and cube entry 216 are both white, so the table rows 0 and
  // 254 are both checked against white.
  store(Key::RASTER_RGB_Back_Color, 0xFFFFFF);
  select(L"A4_Roll_Paper_Portrait", 0, 720.0f);  // palette colour
  device->set_plotter_definition(host.get());

  // The colour system must be stored both on the device and in its current options.
  EXPECT_EQ(device->color_system(), 0);
  EXPECT_EQ(device->current_options().color_system(), 0);
  EXPECT_EQ(entry(0), opaque(255, 255, 255));
  // Cube entry 1 + (r * 6 + g) * 6 + b with the levels 0, 51, 102, 153, 204, 255.
  EXPECT_EQ(entry(1), opaque(0, 0, 0));
  EXPECT_EQ(entry(2), opaque(0, 0, 51));
  EXPECT_EQ(entry(7), opaque(0, 51, 0));
  // Red level 1 with green and blue at 0 gives 1 + (1 * 6 + 0) * 6 + 0 = 37; entry 216 is r = g =
  // b = 5, that is 1 + 35 * 6 + 5.
  EXPECT_EQ(entry(37), opaque(51, 0, 0));
  EXPECT_EQ(entry(216), opaque(255, 255, 255));
  expect_grey_ramp();
  EXPECT_EQ(entry(253), opaque(252, 252, 252));
  // Every palette entry must be mirrored in the shared table, row for row.
  for (int index = 0; index < 256; ++index) expect_row(index, entry(index));
  expect_row(0, opaque(255, 255, 255));
  expect_row(217, opaque(0, 0, 0));
  expect_row(254, opaque(255, 255, 255));

  // For palette colour the renderer receives a palette pointer, and its entries must match the
  // device palette one for one.
  const KT_Palette* given = device->renderer_options().palette();
  ASSERT_NE(given, nullptr);
  for (int index = 0; index < 256; ++index) EXPECT_EQ(given->entry(index).color, entry(index)) << index;
  // The index8 image action must be bound to this device, with data 0, and enabled.
  const KT_Action_Entry& hook = device->get_action(KT_ACTION_INDEX8_IMAGE);
  EXPECT_EQ(hook.object, device);
  EXPECT_EQ(hook.hook, kt_action_hook<KT_ACTION_INDEX8_IMAGE>(raster_plotter_draw_index8_image));
  EXPECT_EQ(hook.data, 0);
  EXPECT_EQ(hook.enabled, 1);
}

TEST_F(Palette_Setup, TheBackgroundEntryTakesTheBackgroundsBytes) {
  store(Key::RASTER_RGB_Back_Color, 0x00123456);  // red 0x56, green 0x34, blue 0x12
  device->set_plotter_definition(host.get());
  EXPECT_EQ(entry(0), opaque(0x56, 0x34, 0x12));
  // value() packs alpha into the top byte, then red, green and blue.
  EXPECT_EQ(entry(0).value(), 0xFF563412u);
}

TEST_F(Palette_Setup, AnRgbPageLeavesThePaletteAlone) {
  select(L"A4_Roll_Paper_Portrait", 2, 720.0f);  // RGB colour
  device->set_plotter_definition(host.get());
  EXPECT_EQ(device->color_system(), 1);
  // A change_count of 0 on the first and last entries shows the palette was never written for RGB
  // colour.
  EXPECT_EQ(palette().entry(0).change_count, 0);
  EXPECT_EQ(palette().entry(255).change_count, 0);
  EXPECT_EQ(device->renderer_options().palette(), nullptr);
  EXPECT_EQ(device->get_action(KT_ACTION_RGB32_IMAGE).hook,
            kt_action_hook<KT_ACTION_RGB32_IMAGE>(raster_plotter_draw_rgb32_image));
  EXPECT_EQ(device->get_action(KT_ACTION_RGB32_IMAGE).enabled, 1);
  // Only the RGB32 action is enabled; the index8 action stays off.
  EXPECT_EQ(device->get_action(KT_ACTION_INDEX8_IMAGE).enabled, 0);
}

TEST_F(Palette_Setup, ABitonalPageHasBackgroundAndGreyRampOnly) {
  store(Key::RASTER_RGB_Back_Color, 0x0000FF);
  select(L"A4_Roll_Paper_Portrait", 4, 720.0f);  // bitonal
  device->set_plotter_definition(host.get());
  EXPECT_EQ(device->color_system(), 2);
  EXPECT_EQ(entry(0), opaque(255, 0, 0));
  // In bitonal mode cube entries 1 to 216 are never written; only entry 0 and the ramp change.
  for (int index = 1; index <= 216; ++index) EXPECT_EQ(palette().entry(index).change_count, 0) << index;
  expect_grey_ramp();
  ASSERT_NE(device->renderer_options().palette(), nullptr);
  EXPECT_EQ(device->renderer_options().palette()->entry(0).color, opaque(255, 0, 0));
  EXPECT_EQ(device->get_action(KT_ACTION_BITONAL_IMAGE).hook,
            kt_action_hook<KT_ACTION_BITONAL_IMAGE>(raster_plotter_draw_bitonal_image));
  EXPECT_EQ(device->get_action(KT_ACTION_BITONAL_IMAGE).enabled, 1);
}

// Changing the colour system does not unbind earlier actions: after RGB and then palette colour,
// both image actions are enabled.
TEST_F(Palette_Setup, AHookOfAnEarlierColourSystemStaysBound) {
  select(L"A4_Roll_Paper_Portrait", 2, 720.0f);
  device->set_plotter_definition(host.get());
  select(L"A4_Roll_Paper_Portrait", 0, 720.0f);
  device->set_plotter_definition(host.get());
  EXPECT_EQ(device->get_action(KT_ACTION_RGB32_IMAGE).enabled, 1);
  EXPECT_EQ(device->get_action(KT_ACTION_INDEX8_IMAGE).enabled, 1);
}

TEST_F(Palette_Setup, ACubeThatDoesNotInstallIsASevereFailureAfterTheBackground) {
  store(Key::RASTER_RGB_Back_Color, 0x00FF00);
  // Makes the palette install fail, so initialisation stops after the background entry has been
  // written.
  test_state::Failure refused("morva:KT_Palette::install");
  const std::optional<Record> record = record_of([&] { device->set_plotter_definition(host.get()); });
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->severity, 4);
  EXPECT_EQ(record->message, 102);
  EXPECT_EQ(record->origin, L"RASTER_Driver::spd_initialize_palette");
  EXPECT_EQ(record->item, L"Morva palette install failure");
  EXPECT_EQ(record->revision, L"$Workfile: raster $ $Revision: 37 $");
  EXPECT_EQ(entry(0), opaque(0, 255, 0));
  EXPECT_EQ(palette().entry(217).change_count, 0);  // the ramp was not reached
  // The colour system is still recorded, but the failure leaves the index8 action disabled.
  EXPECT_EQ(device->color_system(), 0);
  EXPECT_EQ(device->current_options().color_system(), 0);
  EXPECT_EQ(device->get_action(KT_ACTION_INDEX8_IMAGE).enabled, 0);
}

TEST_F(Palette_Setup, AnUnknownColourSystemIsASevereFailureThatKeepsTheValueRead) {
  // Adds a resolution entry with colour system 5, a value that none of the three layouts above
  // takes.
  const int entry_index = add_entry(5, {720.0f});
  select(L"A4_Roll_Paper_Portrait", entry_index, 720.0f);
  const std::optional<Record> record = record_of([&] { device->set_plotter_definition(host.get()); });
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->severity, 4);
  EXPECT_EQ(record->message, 102);
  EXPECT_EQ(record->origin, L"RASTER_Driver::spd_initialize_palette");
  EXPECT_EQ(record->item, L"Invalid color system or palette depth");
  // The unknown value stays stored on the device and in its options after the failure.
  EXPECT_EQ(device->color_system(), 5);
  EXPECT_EQ(device->current_options().color_system(), 5);
}

TEST_F(Palette_Setup, NoSelectedEntryIsANullPointerRecord) {
  // An empty capability set leaves no resolution entry selected, which is reported as message 101
  // with kRasterSource as the item.
  const KT_ResColorMem_Capabilities none;
  host->get_plotter_capabilities()->set_res_color_mem_capabilities(&none);
  const std::optional<Record> record = record_of([&] { device->set_plotter_definition(host.get()); });
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->message, 101);
  EXPECT_EQ(record->origin, L"RASTER_Driver::spd_initialize_palette");
  EXPECT_EQ(record->item, kRasterSource);
}

}  // namespace

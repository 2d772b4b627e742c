// The true device colours: bitonal output prints palette entry 0 as opaque black; other colour
// systems leave the palette alone.
#include <gtest/gtest.h>
#include <morva_stub/state.h>
#include <morvaconf_stub/state.h>

#include <memory>

#include "frame/rasterpldef.h"
#include "model_test.h"

namespace {

// Tests get_true_device_colors of the raster plotter definition. With the bitonal colour system it
// sets palette entry 0 to opaque black and returns true. With the palette or RGB system, no
// palette, an index past the list or a failed copy of shared entries, it returns false and leaves
// the palette as it was. SetUp builds a definition and fills its colour capability list with one
// entry per system. Stub state is used to count a palette's holders and to make a host object
// allocation fail.
class True_Device_Colors : public Model_Test {
 protected:
  void SetUp() override {
    Model_Test::SetUp();
    definition.reset(new KT_RASTER_Plotter_Definition(error_handler()));
    // One entry per colour system, in the order of their numbers.
    const KT_Smart_Pointer<KT_ResColorMem_Capabilities> entries =
        definition->get_plotter_capabilities()->get_res_color_mem_capabilities();
    // choose_entry passes a system number as an index, which picks the matching entry only because
    // the entries are added in the order of those numbers.
    for (int32_t system : {KT_ResColorMem::COLOR_PALETTE, KT_ResColorMem::COLOR_RGB, KT_ResColorMem::COLOR_BITONAL}) {
      KT_ResColorMem entry;
      entry.set_color_system(system);
      entries->add_entry(&entry);
    }
  }
  void TearDown() override {
    definition.reset();
    Model_Test::TearDown();
  }

  void choose_entry(int32_t index) {
    definition->get_plotter_configuration()->get_res_color_mem_configuration()->set_current_index(index);
  }

  std::unique_ptr<KT_RASTER_Plotter_Definition> definition;
};

TEST_F(True_Device_Colors, NoPaletteIsNoChange) {
  choose_entry(KT_ResColorMem::COLOR_BITONAL);
  // A null smart pointer stands for no palette; even with bitonal output the call returns false.
  EXPECT_FALSE(definition->get_true_device_colors(KT_Smart_Pointer<KT_Palette>()));
}

TEST_F(True_Device_Colors, PaletteAndRgbOutputLeaveThePaletteAsItWas) {
  for (int32_t system : {KT_ResColorMem::COLOR_PALETTE, KT_ResColorMem::COLOR_RGB}) {
    SCOPED_TRACE(system);
    choose_entry(system);
    KT_Smart_Pointer<KT_Palette> palette(new KT_Palette);
    palette->set_entry(0, KT_Color(10, 20, 30, 40));
    const KT_Palette_Data* data = palette->data();
    // The data pointer, its serial and the entry's change count are all recorded, so the test can
    // tell that nothing was cloned, stamped or set.
    const LONG serial = data->change_serial();

    EXPECT_FALSE(definition->get_true_device_colors(palette));

    EXPECT_EQ(palette->data(), data);
    EXPECT_EQ(palette->data()->change_serial(), serial);
    EXPECT_EQ(palette->entry(0).color, KT_Color(10, 20, 30, 40));
    // The one change is the set_entry above; the call added none.
    EXPECT_EQ(palette->entry(0).change_count, 1);
  }
}

TEST_F(True_Device_Colors, BitonalOutputMakesEntryZeroOpaqueBlack) {
  choose_entry(KT_ResColorMem::COLOR_BITONAL);
  KT_Smart_Pointer<KT_Palette> palette(new KT_Palette);
  palette->set_entry(0, KT_Color(255, 255, 255, 0));

  EXPECT_TRUE(definition->get_true_device_colors(palette));

  const KT_Palette_Entry entry = palette->entry(0);
  EXPECT_EQ(entry.color, KT_Color(0, 0, 0, 255));
  // value() reads the colour as one 32-bit word: alpha 255 in the high byte, zero colour bytes
  // below it.
  EXPECT_EQ(entry.color.value(), 0xFF000000u);
  // Change count 2: one from the set_entry above and one from the call.
  EXPECT_EQ(entry.change_count, 2);
}

TEST_F(True_Device_Colors, ASharedPaletteGetsItsOwnEntriesFirst) {
  choose_entry(KT_ResColorMem::COLOR_BITONAL);
  KT_Palette other;
  other.set_entry(0, KT_Color(1, 2, 3, 4));
  KT_Smart_Pointer<KT_Palette> palette(new KT_Palette(other));
  // Copy construction shares the entry data, so the write must clone it first.
  ASSERT_EQ(palette->data(), other.data());

  EXPECT_TRUE(definition->get_true_device_colors(palette));

  EXPECT_NE(palette->data(), other.data());
  EXPECT_EQ(palette->entry(0).color, KT_Color(0, 0, 0, 255));
  EXPECT_EQ(other.entry(0).color, KT_Color(1, 2, 3, 4)) << "the other holder sees no change";
  // After the clone, the other palette holds its data alone again.
  EXPECT_EQ(other.data()->reference_count(), 1);
}

TEST_F(True_Device_Colors, ThePalettesHolderIsReleasedOnReturn) {
  choose_entry(KT_ResColorMem::COLOR_BITONAL);
  KT_Smart_Pointer<KT_Palette> palette(new KT_Palette);
  EXPECT_TRUE(definition->get_true_device_colors(palette));
  // Only the test's pointer holds the palette afterwards, so any reference taken during the call
  // has been dropped.
  EXPECT_EQ(morvaconf_stub::holders(palette.get()), 1);
}

TEST_F(True_Device_Colors, AnEntryOutsideTheListIsNoChange) {
  // Index 3 is one past the three entries added in SetUp.
  choose_entry(3);
  KT_Smart_Pointer<KT_Palette> palette(new KT_Palette);
  EXPECT_FALSE(definition->get_true_device_colors(palette));
  // A count of 0 shows no set_entry touched entry 0.
  EXPECT_EQ(palette->entry(0).change_count, 0);
}

TEST_F(True_Device_Colors, EntriesThatCannotBeCopiedAreNoChange) {
  choose_entry(KT_ResColorMem::COLOR_BITONAL);
  KT_Palette other;
  KT_Smart_Pointer<KT_Palette> palette(new KT_Palette(other));
  // Failing the next host object allocation makes the copy-on-write clone fail; the call then
  // returns false and the palette keeps sharing its data.
  test_state::Failure failure(morva_stub::kObjectNew);  // the copy of the shared entries
  EXPECT_FALSE(definition->get_true_device_colors(palette));
  EXPECT_EQ(palette->data(), other.data());
}

}  // namespace

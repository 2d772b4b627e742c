// Resolution/colour/memory parts: entries with their resolutions, lookup by index, and the
// configuration's choice and current settings, copied deeply.
#include <morvaconf/kt_res_color_mem.h>

#include <memory>

#include <morvaconf_stub/state.h>

#include "frame/support/host_object_test.h"

namespace {

class ResColorMemTest : public Host_Object_Test {
 protected:
  // Builds an entry from a colour system, a depth and resolutions, adding them in the order given,
  // so the first resolution listed sits at index 0.
  static KT_ResColorMem entry(int32_t color_system, int32_t depth, std::initializer_list<KT_Resolution> resolutions) {
    KT_ResColorMem made;
    made.set_color_system(color_system);
    made.set_color_depth(depth);
    for (const KT_Resolution& resolution : resolutions) made.add_resolution(resolution);
    return made;
  }
};

// The entries keep the order they were added in: colour is entry 0 and bitonal is entry 1.
TEST_F(ResColorMemTest, EntriesAreFoundByIndexWithTheirResolutions) {
  KT_ResColorMem_Capabilities capabilities;
  const KT_ResColorMem colour = entry(KT_ResColorMem::COLOR_RGB, 256, {{360.0f, 360.0f}, {720.0f, 720.0f}});
  const KT_ResColorMem bitonal = entry(KT_ResColorMem::COLOR_BITONAL, 2, {{359.9f, 360.0f}});
  capabilities.add_entry(&colour);
  capabilities.add_entry(&bitonal);
  // A null entry is expected to be ignored, so the count below is 2 and not 3.
  capabilities.add_entry(nullptr);

  ASSERT_EQ(capabilities.get_entry_count(), 2);
  // Only indexes 0 to count-1 answer an entry, so -1 and 2 both answer null.
  EXPECT_TRUE(capabilities.get_entry(-1) == nullptr);
  EXPECT_TRUE(capabilities.get_entry(2) == nullptr);
  KT_Smart_Pointer<KT_ResColorMem> second = capabilities.get_entry(1);
  EXPECT_FALSE(second == &bitonal) << "the capabilities keep their own copy";
  EXPECT_EQ(second->get_color_system(), KT_ResColorMem::COLOR_BITONAL);

  // Starts at {1, 1} so that a lookup that succeeds visibly overwrites it.
  KT_Resolution resolution{1.0f, 1.0f};
  // Entry 0 lists 360 then 720, so index 1 answers 720 by 720.
  EXPECT_TRUE(capabilities.get_entry(0)->get_resolution(1, &resolution));
  EXPECT_EQ(resolution, (KT_Resolution{720.0f, 720.0f}));
  // Bitonal has a single resolution, so index 1 fails, and a null out-pointer fails even at index
  // 0; both must leave the 720 from the earlier lookup.
  EXPECT_FALSE(second->get_resolution(1, &resolution));
  EXPECT_FALSE(second->get_resolution(0, nullptr));
  EXPECT_EQ(resolution, (KT_Resolution{720.0f, 720.0f})) << "a failed lookup leaves the result alone";
}

TEST_F(ResColorMemTest, CloneOfTheCapabilitiesCopiesEveryEntry) {
  KT_ResColorMem_Capabilities capabilities;
  // The negative depth is only checked to come back unchanged in the copy.
  const KT_ResColorMem grey = entry(KT_ResColorMem::COLOR_PALETTE, -256, {{360.0f, 360.0f}});
  capabilities.add_entry(&grey);
  std::unique_ptr<KT_ResColorMem_Capabilities> copy(capabilities.clone());
  ASSERT_NE(copy, nullptr);
  // The grey is changed on the original after cloning, so the copy still reading 0 shows that the
  // clone holds its own entries and does not share them.
  capabilities.get_entry(0)->set_grey(-1);
  EXPECT_EQ(copy->get_entry(0)->get_grey(), 0);
  EXPECT_EQ(copy->get_entry(0)->get_color_depth(), -256);
}

TEST_F(ResColorMemTest, ConfigurationKeepsItsChoiceAndACopyOfItsSettings) {
  KT_ResColorMem_Configuration configuration;
  // A new configuration holds no current settings.
  EXPECT_TRUE(configuration.get_current_settings() == nullptr);
  configuration.set_current_index(1);
  configuration.set_resolution_index(0);
  {
    KT_ResColorMem_Settings settings;
    settings.set_color_depth(4);
    settings.set_resolution({720.0f, 720.0f});
    configuration.set_current_settings(&settings);
  }
  std::unique_ptr<KT_ResColorMem_Configuration> copy(configuration.clone());
  ASSERT_NE(copy, nullptr);
  // The change is made on the original after cloning and must not reach the copy.
  configuration.get_current_settings()->set_color_depth(256);
  EXPECT_EQ(copy->get_current_index(), 1);
  EXPECT_EQ(copy->get_current_settings()->get_color_depth(), 4);
  EXPECT_EQ(copy->get_current_settings()->get_resolution(), (KT_Resolution{720.0f, 720.0f}));
}

}  // namespace

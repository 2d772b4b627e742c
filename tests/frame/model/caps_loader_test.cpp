// The plug-in's capabilities loader: the host's DRC load, then the IO setting (5, 4) once per
// successful load and never after a failed one.
#include "frame/raster_caps_loader.h"

#include <gtest/gtest.h>

#include <memory>

#include "frame/raster_class_factory.h"
#include "model_test.h"
#include "plugin_stand_in.h"

namespace {

class Caps_Loader : public Model_Test {
 protected:
  void SetUp() override {
    Model_Test::SetUp();
    definition = factory.KD_Create_Plotter_Definition(error_handler());
  }
  void TearDown() override {
    // The definition is released before the base TearDown so that the base's check for leftover
    // host objects finds it gone.
    definition = nullptr;
    Model_Test::TearDown();
  }

  KT_Smart_Pointer<KT_Plotter_IO_Capabilities> io() const {
    return definition->get_plotter_capabilities()->get_io_capabilities();
  }

  KT_RASTER_Plotter_Class_Factory factory;
  KT_Smart_Pointer<KT_Plotter_Definition> definition;
};

TEST_F(Caps_Loader, SuccessfulLoadFillsTheCapabilitiesAndSetsTheIoOptionOncePerCall) {
  std::unique_ptr<KT_Caps_Loader> loader(factory.KD_Create_Caps_Loader(error_handler()));
  ASSERT_TRUE(loader->Load(definition, KT_Caps_Loader::LOAD_REPLACE));
  EXPECT_GT(definition->get_plotter_capabilities()->get_res_color_mem_capabilities()->get_entry_count(), 0);
  // One successful load adds exactly one IO option, the pair (5, 4).
  ASSERT_EQ(io()->get_option_count(), 1);
  EXPECT_EQ(io()->get_option(0), (KT_Int_Pair{5, 4}));

  // A second load adds the pair again instead of keeping a single copy, so the count becomes 2.
  ASSERT_TRUE(loader->Load(definition, KT_Caps_Loader::LOAD_REPLACE));
  EXPECT_EQ(io()->get_option_count(), 2);
}

TEST_F(Caps_Loader, FailedLoadAnswersFalseAndLeavesTheIoCapabilitiesAlone) {
  // A model file that the definition accepts but that describes no media.
  plugin_stand_in::Model_File file(
      "DRC 1\nnode DPIA_directory directory {\n  node LX9R model {\n"
      "    text descriptor \"ZARVO LX9R Series|ZARVO LX9R\"\n    text info \"ZARVO|LX9R\"\n  }\n}\n");
  // This definition is made after the sparse model file is in place; the fixture's definition was
  // made from the usual file.
  KT_Smart_Pointer<KT_Plotter_Definition> sparse = factory.KD_Create_Plotter_Definition(error_handler());
  RASTER_DRC_Caps_Loader loader;
  EXPECT_FALSE(loader.Load(sparse, KT_Caps_Loader::LOAD_REPLACE));
  EXPECT_EQ(sparse->get_plotter_capabilities()->get_io_capabilities()->get_option_count(), 0);
}

TEST_F(Caps_Loader, MissingModelFileAnswersFalse) {
  std::unique_ptr<KT_Caps_Loader> loader(factory.KD_Create_Caps_Loader(error_handler()));
  // A null content leaves no model file to read, so the load fails and the fixture's definition
  // gets no IO option.
  plugin_stand_in::Model_File none(nullptr);
  EXPECT_FALSE(loader->Load(definition, KT_Caps_Loader::LOAD_REPLACE));
  EXPECT_EQ(io()->get_option_count(), 0);
}

TEST_F(Caps_Loader, NoDefinitionAnswersFalse) {
  RASTER_DRC_Caps_Loader loader(error_handler());
  // A null definition fails even with LOAD_KEEP.
  EXPECT_FALSE(loader.Load(KT_Smart_Pointer<KT_Plotter_Definition>(), KT_Caps_Loader::LOAD_KEEP));
}

}  // namespace

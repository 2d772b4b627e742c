// The plug-in's class factory: its four kinds of objects, whatever texts it is given, and null
// when memory runs out.
#include "frame/raster_class_factory.h"

#include <gtest/gtest.h>
#include <morva_stub/state.h>
#include <morvaconf_stub/state.h>

#include <memory>

#include "frame/raster_caps_loader.h"
#include "frame/rasterplcaps.h"
#include "frame/rasterplcfg.h"
#include "frame/rasterpldef.h"
#include "model_test.h"

namespace {

class Class_Factory : public Model_Test {
 protected:
  KT_RASTER_Plotter_Class_Factory factory;
};

// These are the maker, family and model texts handed to the factory's capabilities and
// configuration methods.
struct Texts {
  const wchar_t* maker;
  const wchar_t* family;
  const wchar_t* model;
};

// The rows are normal texts, all null, all empty, and a mix of text, null and a non-ASCII
// character; the factory must build the same parts for each row.
const Texts kTexts[] = {
    {L"ZARVO", L"ZARVO LX9R Series", L"ZARVO LX9R"},
    {nullptr, nullptr, nullptr},
    {L"", L"", L""},
    {L"other maker", nullptr, L"\u00e9"},
};

TEST_F(Class_Factory, CapabilitiesHoldEveryEmptyPartWhateverTheTexts) {
  for (const Texts& texts : kTexts) {
    std::unique_ptr<KT_Plotter_Capabilities> made(factory.KD_Create_Plotter_Capabilities(texts.maker, texts.family, texts.model));
    ASSERT_NE(dynamic_cast<KT_RASTER_Plotter_Capabilities*>(made.get()), nullptr);
    EXPECT_NE(made->get_media_capabilities(), nullptr);
    EXPECT_NE(made->get_io_capabilities(), nullptr);
    EXPECT_NE(made->get_phys_pen_capabilities(), nullptr);
    EXPECT_NE(made->get_raster_capabilities(), nullptr);
    EXPECT_NE(made->get_linetype_capabilities(), nullptr);
    EXPECT_NE(made->get_res_color_mem_capabilities(), nullptr);
    EXPECT_NE(made->get_init_term_capabilities(), nullptr);
    EXPECT_NE(made->get_custom_capabilities(), nullptr);
    // A fresh capabilities object has no resolution, colour or memory entries; only a caps loader
    // adds them.
    EXPECT_EQ(made->get_res_color_mem_capabilities()->get_entry_count(), 0);
  }
}

TEST_F(Class_Factory, ConfigurationHoldsEveryEmptyPartWhateverTheTexts) {
  for (const Texts& texts : kTexts) {
    std::unique_ptr<KT_Plotter_Configuration> made(
        factory.KD_Create_Plotter_Configuration(texts.maker, texts.family, texts.model));
    ASSERT_NE(dynamic_cast<KT_RASTER_Plotter_Configuration*>(made.get()), nullptr);
    EXPECT_NE(made->get_media_configuration(), nullptr);
    EXPECT_NE(made->get_io_configuration(), nullptr);
    EXPECT_NE(made->get_res_color_mem_configuration(), nullptr);
    EXPECT_NE(made->get_init_term_configuration(), nullptr);
    EXPECT_NE(made->get_phys_pen_configuration(), nullptr);
    EXPECT_NE(made->get_custom_configuration(), nullptr);
  }
}

TEST_F(Class_Factory, LoaderAndDefinitionReportToTheGivenHandler) {
  KT_Smart_Pointer<KT_Error_Handler> handler = error_handler();
  // This is the handler's holder count before the objects are made; both objects take a hold and
  // must give it back when they are destroyed at the end of the block.
  const long holders = morvaconf_stub::holders(dynamic_cast<const void*>(handler.get()));
  {
    std::unique_ptr<KT_Caps_Loader> loader(factory.KD_Create_Caps_Loader(handler));
    auto* raster_loader = dynamic_cast<RASTER_DRC_Caps_Loader*>(loader.get());
    ASSERT_NE(raster_loader, nullptr);
    // The loader keeps the very handler it was given.
    EXPECT_EQ(raster_loader->get_error_handler().get(), handler.get());

    std::unique_ptr<KT_Plotter_Definition> definition(factory.KD_Create_Plotter_Definition(handler));
    ASSERT_NE(dynamic_cast<KT_RASTER_Plotter_Definition*>(definition.get()), nullptr);
    EXPECT_EQ(definition->get_error_handler().get(), handler.get());
  }
  EXPECT_EQ(morvaconf_stub::holders(dynamic_cast<const void*>(handler.get())), holders)
      << "every holder made on the way is released";
}

TEST_F(Class_Factory, EachAnswersNullWhenItsMemoryCannotBeAllocated) {
  KT_Smart_Pointer<KT_Error_Handler> handler = error_handler();
  // A fresh guard is armed before each call, and each call must answer null, not throw, when its
  // object cannot be allocated.
  test_state::Failure failure(morva_stub::kObjectNew);
  EXPECT_EQ(factory.KD_Create_Caps_Loader(handler), nullptr);
  test_state::Failure capabilities(morva_stub::kObjectNew);
  EXPECT_EQ(factory.KD_Create_Plotter_Capabilities(L"ZARVO", nullptr, nullptr), nullptr);
  test_state::Failure configuration(morva_stub::kObjectNew);
  EXPECT_EQ(factory.KD_Create_Plotter_Configuration(nullptr, L"", nullptr), nullptr);
  test_state::Failure definition(morva_stub::kObjectNew);
  EXPECT_EQ(factory.KD_Create_Plotter_Definition(handler), nullptr);
  // After four failed creates the handler's holder count is 1, so none of them kept a hold on it.
  EXPECT_EQ(morvaconf_stub::holders(dynamic_cast<const void*>(handler.get())), 1);
}

TEST_F(Class_Factory, AFailedConstructorFreesItsMemoryAndLetsTheRecordThrough) {
  // Media is the first part the capabilities constructor asks the host for; its failure is thrown
  // as a value record naming pMediaCaps, and the half-built object's memory is freed.
  test_state::Failure media(morvaconf_stub::operation("KD_Create_Media_Capabilities"));
  const auto record = record_of([&] { factory.KD_Create_Plotter_Capabilities(nullptr, nullptr, nullptr); });
  ASSERT_TRUE(record);
  EXPECT_EQ(record->thrown, Thrown::as_value);
  EXPECT_EQ(record->item, L"pMediaCaps");

  // The custom configuration is the last configuration part to be made, so every earlier part has
  // to be released when it fails.
  test_state::Failure custom(morvaconf_stub::operation("KD_Create_Custom_Configurations"));
  const auto configuration = record_of([&] { factory.KD_Create_Plotter_Configuration(nullptr, nullptr, nullptr); });
  ASSERT_TRUE(configuration);
  EXPECT_EQ(configuration->thrown, Thrown::as_value);
  EXPECT_EQ(configuration->item, L"pCustomCfg");
  // The fixture checks that no host object and no host allocation is left.
}

TEST_F(Class_Factory, ADefinitionThatFailsLeavesNothingAndReleasesTheHandler) {
  KT_Smart_Pointer<KT_Error_Handler> handler = error_handler();
  // The model fails inside the definition's meta capabilities step, which checks that the hold on
  // the handler is released while the definition unwinds.
  test_state::Failure model(morvaconf_stub::operation("KD_Create_Model"));
  const auto record = record_of([&] { factory.KD_Create_Plotter_Definition(handler); });
  ASSERT_TRUE(record);
  EXPECT_EQ(record->thrown, Thrown::as_value);
  EXPECT_EQ(record->item, L"pmeta_pmodel_pfamily");
  EXPECT_EQ(morvaconf_stub::holders(dynamic_cast<const void*>(handler.get())), 1);
}

}  // namespace

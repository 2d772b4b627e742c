// The standard plotter definition: getters hand out new holders of the parts it holds, the three
// part setters take ownership, set_shoebox keeps a copy, and nothing outlives the definition.
#include <morvaconf/kt_plotter_definition.h>

#include <morvaconf_stub/state.h>

#include "frame/support/host_object_test.h"

namespace {

using morvaconf_stub::holders;

// Each test gets a fresh definition built on a new standard error handler, and the fixture keeps
// one holder of that handler.
class PlotterDefinitionTest : public Host_Object_Test {
 protected:
  void SetUp() override {
    Host_Object_Test::SetUp();
    // The handler is made before the definition because the definition's constructor takes it and
    // keeps it.
    m_handler = new KT_Std_Error_Handler;
    m_definition = new KT_Std_Plotter_Definition(m_handler);
  }
  // The definition is deleted before the fixture's handler holder is dropped, so nothing the
  // fixture made is alive when the base TearDown runs.
  void TearDown() override {
    delete m_definition;
    m_handler = nullptr;
    Host_Object_Test::TearDown();
  }

  KT_Smart_Pointer<KT_Error_Handler> m_handler;
  KT_Std_Plotter_Definition* m_definition = nullptr;
};

TEST_F(PlotterDefinitionTest, UnsetPartsGiveEmptyHolders) {
  // While its part is unset, each getter answers an empty holder, including the getters that no
  // setter in these tests fills.
  EXPECT_TRUE(m_definition->get_meta_capabilities() == nullptr);
  EXPECT_TRUE(m_definition->get_plotter_capabilities() == nullptr);
  EXPECT_TRUE(m_definition->get_plotter_configuration() == nullptr);
  EXPECT_TRUE(m_definition->get_shoebox() == nullptr);
  EXPECT_TRUE(m_definition->get_class_factory() == nullptr);
  EXPECT_TRUE(m_definition->get_bidi_capabilities() == nullptr);
  EXPECT_TRUE(m_definition->get_bidi_configuration() == nullptr);
  EXPECT_TRUE(m_definition->get_plotter_validator() == nullptr);
}

TEST_F(PlotterDefinitionTest, KeepsTheErrorHandlerItWasGiven) {
  EXPECT_TRUE(m_definition->get_error_handler() == m_handler.get());
  // The getter's result is gone by this point, so only the fixture's holder and the definition's
  // holder remain.
  EXPECT_EQ(holders(m_handler.get()), 2) << "the fixture's holder and the definition's";
}

TEST_F(PlotterDefinitionTest, OwningSettersKeepTheObjectPassedAndDeleteItWithTheDefinition) {
  auto* meta = new KT_Meta_Capabilities;
  auto* capabilities = new KT_Std_Plotter_Capabilities;
  auto* configuration = new KT_Std_Plotter_Configuration;
  // These three setters take the objects as they are, with no copy, so the test keeps no holder
  // and leaves deleting them to the definition.
  m_definition->set_meta_capabilities(meta);
  m_definition->set_plotter_capabilities(capabilities);
  m_definition->set_plotter_configuration(configuration);

  EXPECT_TRUE(m_definition->get_meta_capabilities() == meta);
  EXPECT_TRUE(m_definition->get_plotter_capabilities() == capabilities);
  EXPECT_TRUE(m_definition->get_plotter_configuration() == configuration);
  // The holders made by the getters above were temporaries, dropped at the end of each
  // expectation, so the definition's holder is the only one left.
  EXPECT_EQ(holders(meta), 1) << "a getter's holder goes with the getter's result";
  // TearDown deletes the definition and fails when any of the three is left alive.
}

TEST_F(PlotterDefinitionTest, GettersGiveNewHoldersOfTheSameObject) {
  auto* meta = new KT_Meta_Capabilities;
  m_definition->set_meta_capabilities(meta);
  KT_Smart_Pointer<KT_Meta_Capabilities> first = m_definition->get_meta_capabilities();
  KT_Smart_Pointer<KT_Meta_Capabilities> second = m_definition->get_meta_capabilities();
  // Three holders: the definition's, first and second.
  EXPECT_EQ(holders(meta), 3);
  // A write through first that second then sees shows that both getters handed out the one stored
  // object, not copies.
  first->set_driver_version(L"1.00");
  EXPECT_STREQ(second->get_driver_version(), L"1.00") << "a change through a holder reaches the definition";
}

TEST_F(PlotterDefinitionTest, ReplacingAnOwnedPartDeletesThePreviousOne) {
  // Counting live objects around the calls shows what replacing a part deletes.
  const long before = morva_stub::state().live_objects;
  m_definition->set_plotter_capabilities(new KT_Std_Plotter_Capabilities);
  m_definition->set_plotter_capabilities(new KT_Std_Plotter_Capabilities);
  // Two objects were made and the first was deleted when the second replaced it, so there is one
  // more than before.
  EXPECT_EQ(morva_stub::state().live_objects, before + 1);
  // Setting null deletes the held object and leaves nothing.
  m_definition->set_plotter_capabilities(nullptr);
  EXPECT_EQ(morva_stub::state().live_objects, before);
}

TEST_F(PlotterDefinitionTest, ShoeboxIsCopiedWithItsApplicationPart) {
  {
    // Both the application part and the shoebox are locals of this block, so they are gone before
    // the stored shoebox is read below.
    KT_Trelcad_Shoebox application;
    application.set_output_path(L"c:\\");
    KT_Shoebox shoebox;
    shoebox.set_application_shoebox(&application);
    m_definition->set_shoebox(&shoebox);
    // A different address shows that set_shoebox stored a copy, not the shoebox passed.
    EXPECT_FALSE(m_definition->get_shoebox() == &shoebox);
  }
  KT_Smart_Pointer<KT_Shoebox> stored = m_definition->get_shoebox();
  ASSERT_TRUE(stored.get() != nullptr);
  // The copy carries its own application part, because the original one was destroyed with the
  // block.
  ASSERT_TRUE(stored->get_application_data().get() != nullptr);
  EXPECT_STREQ(stored->get_application_data()->get_output_path(), L"c:\\");
}

TEST_F(PlotterDefinitionTest, FailedShoeboxCopyThrowsAndKeepsThePreviousOne) {
  KT_Shoebox first;
  m_definition->set_shoebox(&first);
  // The raw pointer outlives its temporary holder because the definition still holds the shoebox.
  KT_Shoebox* kept = m_definition->get_shoebox().get();
  // While this guard lives, the copy that set_shoebox makes is made to fail.
  test_state::Failure failure(morvaconf_stub::operation("KT_Std_Plotter_Definition::set_shoebox"));
  KT_Shoebox second;
  try {
    m_definition->set_shoebox(&second);
    FAIL() << "the copy failure was not thrown";
  } catch (const KT_Error& error) {
    // The error carries message 100 with the setter as its origin.
    EXPECT_EQ(error.get_message_id(), 100);
    EXPECT_STREQ(error.get_origin(), L"KT_Std_Plotter_Definition::set_shoebox");
  }
  // The same pointer as before shows that the failed copy replaced nothing.
  EXPECT_TRUE(m_definition->get_shoebox() == kept);
}

TEST_F(PlotterDefinitionTest, StandardDefinitionHasNoDialogsHelpOrColourAdjustment) {
  // The file name starts out non-empty, so the check below shows that a false answer leaves it
  // untouched.
  KT_String file(L"unchanged");
  KT_String page;
  EXPECT_FALSE(m_definition->Custom_Config_UI_Available());
  // Null is passed to each of these because the standard definition answers false for each of
  // them.
  EXPECT_FALSE(m_definition->CustomConfigure(nullptr));
  EXPECT_FALSE(m_definition->DevmodeConfigure(nullptr));
  EXPECT_FALSE(m_definition->Longplot_UI_Available());
  EXPECT_FALSE(m_definition->LongplotUI(nullptr));
  EXPECT_FALSE(m_definition->get_driver_hints_helpfile(file, page));
  EXPECT_STREQ(file.text(), L"unchanged");
  EXPECT_FALSE(m_definition->get_true_device_colors(KT_Smart_Pointer<KT_Palette>(new KT_Palette)));
}

// A definition of the kind a plug-in derives: it fills `m_cf` and the base hands it out.
class Derived_Definition : public KT_Std_Plotter_Definition {
 public:
  // Only the constructor differs: it fills the base's m_cf, and the base's get_class_factory hands
  // that out.
  explicit Derived_Definition(KT_Smart_Pointer<KT_Error_Handler> handler) : KT_Std_Plotter_Definition(handler) {
    m_cf = new KT_Std_Plotter_Class_Factory;
  }
};

TEST_F(PlotterDefinitionTest, ClassFactoryIsTheOneADerivedDefinitionPutInMcf) {
  // The definition is held through the base pointer, so both the getter and the delete go through
  // the base's virtual members.
  KT_Plotter_Definition* derived = new Derived_Definition(m_handler);
  KT_Smart_Pointer<KT_Plotter_Class_Factory> factory = derived->get_class_factory();
  ASSERT_TRUE(factory.get() != nullptr);
  // The dynamic_cast confirms that the holder points at the factory the constructor made.
  EXPECT_NE(dynamic_cast<KT_Std_Plotter_Class_Factory*>(factory.get()), nullptr);
  // The test's holder is dropped before the definition is deleted, which leaves the definition as
  // the factory's last holder.
  factory = nullptr;
  delete derived;
}

}  // namespace

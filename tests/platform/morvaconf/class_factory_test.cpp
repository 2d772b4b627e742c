// The standard class factory: each KD_Create_ method makes a new object of its class that the
// caller owns, logs its call, and answers null when memory runs out or the test state asks it to.
#include <morvaconf/kt_plotter_class_factory.h>

#include <functional>
#include <memory>
#include <string>

#include <morva_stub/state.h>
#include <morvaconf/kt_plotter_definition.h>
#include <morvaconf_stub/state.h>

#include "frame/support/host_object_test.h"

namespace {

using Factory = KT_Plotter_Class_Factory;

// One row for each factory method. `method` is both the test's name suffix and the entry the call
// is expected to leave in the factory log.
struct Creator_Case {
  std::string method;
  // Calls the method; the result as a KT_Object, null when none came back.
  std::function<KT_Object*(const Factory&)> create;
  // Whether an object is of the class the method makes.
  std::function<bool(const KT_Object*)> is_expected;
};

// Lets gtest print a case by its method name instead of dumping the object's bytes.
void PrintTo(const Creator_Case& creator_case, std::ostream* out) { *out << creator_case.method; }

template <class Expected, class Result>
Creator_Case creator(std::string method, Result* (Factory::*create)() const) {
  // Used for methods without arguments. The dynamic_cast turns each method's own result type into
  // KT_Object*, so every row has the same signature. A null result stays null through the cast.
  return Creator_Case{std::move(method),
                      [create](const Factory& factory) { return dynamic_cast<KT_Object*>((factory.*create)()); },
                      [](const KT_Object* made) { return dynamic_cast<const Expected*>(made) != nullptr; }};
}

template <class Expected>
Creator_Case creator(std::string method, std::function<KT_Object*(const Factory&)> create) {
  // Used for methods that need arguments. The caller supplies the call as a lambda that already
  // returns KT_Object*.
  return Creator_Case{std::move(method), std::move(create),
                      [](const KT_Object* made) { return dynamic_cast<const Expected*>(made) != nullptr; }};
}

// Each entry becomes one instance of every CreatorTest test, so a create method missing from this
// table is not tested by it.
const Creator_Case kCreators[] = {
    creator<KT_Std_Long_Custom_Data>("KD_Create_Long_Custom_Data", &Factory::KD_Create_Long_Custom_Data),
    creator<KT_Std_Boolean_Custom_Data>("KD_Create_Boolean_Custom_Data", &Factory::KD_Create_Boolean_Custom_Data),
    creator<KT_Std_String_Custom_Data>("KD_Create_String_Custom_Data", &Factory::KD_Create_String_Custom_Data),
    creator<KT_Custom_Capability>("KD_Create_Custom_Capability", &Factory::KD_Create_Custom_Capability),
    creator<KT_Custom_Capabilities>("KD_Create_Custom_Capabilities", &Factory::KD_Create_Custom_Capabilities),
    creator<KT_Custom_Config_Item>("KD_Create_Custom_Config_Item", &Factory::KD_Create_Custom_Config_Item),
    creator<KT_Custom_Configurations>("KD_Create_Custom_Configurations", &Factory::KD_Create_Custom_Configurations),
    creator<KT_InitTerm_Capabilities>("KD_Create_InitTerm_Capabilities", &Factory::KD_Create_InitTerm_Capabilities),
    creator<KT_InitTerm_Configuration>("KD_Create_InitTerm_Configuration",
                                       &Factory::KD_Create_InitTerm_Configuration),
    creator<KT_Plotter_IO_Configuration>("KD_Create_Plotter_IO_Configuration",
                                         &Factory::KD_Create_Plotter_IO_Configuration),
    creator<KT_Plotter_IO_Capabilities>("KD_Create_Plotter_IO_Capabilities",
                                        &Factory::KD_Create_Plotter_IO_Capabilities),
    creator<KT_Plotter_IO>("KD_Create_Plotter_IO",
                           [](const Factory& factory) { return factory.KD_Create_Plotter_IO(nullptr); }),
    creator<KT_Linetype_Capabilities>("KD_Create_Linetype_Capabilities", &Factory::KD_Create_Linetype_Capabilities),
    creator<KT_Media_Capabilities>("KD_Create_Media_Capabilities", &Factory::KD_Create_Media_Capabilities),
    creator<KT_Media_Configuration>("KD_Create_Media_Configuration", &Factory::KD_Create_Media_Configuration),
    creator<KT_Media_Description>("KD_Create_Media_Description", &Factory::KD_Create_Media_Description),
    creator<KT_Model>("KD_Create_Model", &Factory::KD_Create_Model),
    creator<KT_Family>("KD_Create_Family", &Factory::KD_Create_Family),
    creator<KT_Meta_Capabilities>("KD_Create_Meta_Capabilities", &Factory::KD_Create_Meta_Capabilities),
    creator<KT_Pen_Capabilities>("KD_Create_Pen_Capabilities", &Factory::KD_Create_Pen_Capabilities),
    creator<KT_Pen_Configuration>("KD_Create_Pen_Configuration", &Factory::KD_Create_Pen_Configuration),
    creator<KT_Raster_Capabilities>("KD_Create_Raster_Capabilities", &Factory::KD_Create_Raster_Capabilities),
    creator<KT_ResColorMem>("KD_Create_ResColorMem", &Factory::KD_Create_ResColorMem),
    creator<KT_ResColorMem_Capabilities>("KD_Create_ResColorMem_Capabilities",
                                         &Factory::KD_Create_ResColorMem_Capabilities),
    creator<KT_ResColorMem_Configuration>("KD_Create_ResColorMem_Configuration",
                                          &Factory::KD_Create_ResColorMem_Configuration),
    creator<KT_Std_Plotter_Capabilities>("KD_Create_Plotter_Capabilities",
                                         [](const Factory& factory) {
                                           // The cast is needed because the lambda must return
                                           // KT_Object* while the method returns its own interface
                                           // type. The same holds for the two rows below.
                                           return dynamic_cast<KT_Object*>(
                                               factory.KD_Create_Plotter_Capabilities(nullptr, nullptr, nullptr));
                                         }),
    creator<KT_Std_Plotter_Configuration>("KD_Create_Plotter_Configuration",
                                          [](const Factory& factory) {
                                            return dynamic_cast<KT_Object*>(
                                                factory.KD_Create_Plotter_Configuration(L"a", L"b", L"c"));
                                          }),
    creator<KT_Std_Plotter_Definition>("KD_Create_Plotter_Definition",
                                       [](const Factory& factory) {
                                         return dynamic_cast<KT_Object*>(factory.KD_Create_Plotter_Definition(nullptr));
                                       }),
    creator<KT_Shoebox>("KD_Create_Shoebox", &Factory::KD_Create_Shoebox),
    creator<KT_Trelcad_Shoebox>("KD_Create_Trelcad_Shoebox", &Factory::KD_Create_Trelcad_Shoebox),
};

// Each test gets a fresh KT_Std_Plotter_Class_Factory. Objects it makes are owned by the caller,
// so create() wraps them.
class CreatorTest : public Host_Object_Test, public ::testing::WithParamInterface<Creator_Case> {
 protected:
  // Wrapping the result at once means the object is deleted even when a test only compares the
  // returned temporary with null.
  std::unique_ptr<KT_Object> create() const { return std::unique_ptr<KT_Object>(GetParam().create(m_factory)); }

  KT_Std_Plotter_Class_Factory m_factory;
};

TEST_P(CreatorTest, MakesANewObjectOfItsClassAndLogsTheCall) {
  std::unique_ptr<KT_Object> first = create();
  // Both objects stay alive while they are compared, so the two addresses cannot be equal through
  // memory reuse.
  std::unique_ptr<KT_Object> second = create();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(GetParam().is_expected(first.get()));
  EXPECT_NE(first, second) << "each call makes an object of its own";
  // Two calls must leave exactly two log entries, each the method's name in call order.
  const std::vector<std::string> expected_log{GetParam().method, GetParam().method};
  EXPECT_EQ(morvaconf_stub::state().factory_calls, expected_log);
}

TEST_P(CreatorTest, AnswersNullTheNthTimeOnlyWhileTheGuardLives) {
  {
    // once(2) makes only the second call of this method fail. The failure lasts as long as this
    // guard's scope.
    test_state::Failure failure(morvaconf_stub::operation(GetParam().method), test_state::once(2));
    EXPECT_NE(create(), nullptr);
    EXPECT_EQ(create(), nullptr);
    EXPECT_NE(create(), nullptr) << "the failure is used up";
  }
  {
    // A failure set with no count and dropped at the end of its block. The create call below shows
    // that dropping it withdrew it.
    test_state::Failure withdrawn(morvaconf_stub::operation(GetParam().method));
  }
  EXPECT_NE(create(), nullptr) << "a guard that went withdrew its failure";
}

TEST_P(CreatorTest, AnswersNullWhenMemoryRunsOut) {
  // A failed object allocation must make the method answer null, not throw.
  test_state::Failure failure(morva_stub::kObjectNew);
  EXPECT_EQ(create(), nullptr);
}

// Test instances are named after their method. Those names contain only letters and underscores,
// so gtest accepts them.
INSTANTIATE_TEST_SUITE_P(EveryCreator, CreatorTest, ::testing::ValuesIn(kCreators),
                         [](const ::testing::TestParamInfo<Creator_Case>& info) { return info.param.method; });

class ClassFactoryTest : public Host_Object_Test {
 protected:
  KT_Std_Plotter_Class_Factory m_factory;
};

TEST_F(ClassFactoryTest, StandardFactoryHasNoCapsLoader) {
  // The standard factory answers null for a caps loader but still logs the call, as the next line
  // checks.
  EXPECT_EQ(m_factory.KD_Create_Caps_Loader(KT_Smart_Pointer<KT_Error_Handler>(new KT_Std_Error_Handler)), nullptr);
  EXPECT_EQ(morvaconf_stub::state().factory_calls, std::vector<std::string>{"KD_Create_Caps_Loader"});
}

TEST_F(ClassFactoryTest, FailureOfOneMethodLeavesTheOthersAlone) {
  // The failure is keyed to one method's name, so a different method called under the same guard
  // still succeeds.
  test_state::Failure failure(morvaconf_stub::operation("KD_Create_Raster_Capabilities"));
  std::unique_ptr<KT_Pen_Capabilities> pen(m_factory.KD_Create_Pen_Capabilities());
  EXPECT_NE(pen, nullptr);
  EXPECT_EQ(m_factory.KD_Create_Raster_Capabilities(), nullptr);
}

TEST_F(ClassFactoryTest, NewPlotterPartsAreEmpty) {
  // Empty names are accepted. A new capabilities or configuration object has none of the four
  // sub-parts.
  std::unique_ptr<KT_Plotter_Capabilities> capabilities(m_factory.KD_Create_Plotter_Capabilities(L"", L"", L""));
  std::unique_ptr<KT_Plotter_Configuration> configuration(m_factory.KD_Create_Plotter_Configuration(L"", L"", L""));
  ASSERT_NE(capabilities, nullptr);
  ASSERT_NE(configuration, nullptr);
  EXPECT_TRUE(capabilities->get_media_capabilities() == nullptr);
  EXPECT_TRUE(capabilities->get_custom_capabilities() == nullptr);
  EXPECT_TRUE(configuration->get_media_configuration() == nullptr);
  EXPECT_TRUE(configuration->get_custom_configuration() == nullptr);
}

TEST_F(ClassFactoryTest, DefinitionKeepsTheErrorHandlerPassed) {
  KT_Smart_Pointer<KT_Error_Handler> handler(new KT_Std_Error_Handler);
  std::unique_ptr<KT_Plotter_Definition> definition(m_factory.KD_Create_Plotter_Definition(handler));
  ASSERT_NE(definition, nullptr);
  EXPECT_TRUE(definition->get_error_handler() == handler.get());
  definition.reset();
  // After the definition is deleted, only the test's own smart pointer holds the handler, so the
  // count is 1.
  EXPECT_EQ(morvaconf_stub::holders(handler.get()), 1) << "the definition's holder went with it";
}

// Objects that make a part of their own in their constructor: when that part cannot be made the
// method answers null and nothing is left behind.
TEST_F(ClassFactoryTest, ObjectWhosePartCannotBeMadeIsNotMade) {
  // Each entry is one of the create methods whose object makes a part of its own in its
  // constructor.
  const std::function<KT_Object*()> creators[] = {
      [&] { return m_factory.KD_Create_Trelcad_Shoebox(); },
      [&] { return m_factory.KD_Create_Media_Capabilities(); },
      [&] { return m_factory.KD_Create_Media_Configuration(); },
  };
  for (const auto& create : creators) {
    // The guard is made inside the loop, so each creator starts a fresh count. The second
    // allocation, for the part, fails.
    test_state::Failure failure(morva_stub::kObjectNew, test_state::once(2));
    EXPECT_EQ(create(), nullptr);
  }
}

}  // namespace

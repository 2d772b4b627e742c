// The standard plotter capabilities and configuration: each part setter keeps its own copy, the
// getters hand out holders of that copy, a failed copy throws and keeps the previous part, and
// clone copies every part deeply (or answers null, leaving nothing, when memory runs out).
#include <morvaconf/kt_plotter_capabilities.h>
#include <morvaconf/kt_plotter_configuration.h>

#include <functional>
#include <memory>
#include <string>

#include <morva_stub/state.h>
#include <morvaconf_stub/state.h>

#include "frame/support/host_object_test.h"

namespace {

// One part setter of the capabilities or the configuration, with its getter, type-erased so that
// one test body serves all fourteen.
struct Part_Case {
  // This is also the name the failure injection is keyed by and the origin that the thrown error
  // carries.
  std::string setter;  // qualified name, as the failure record and the test state name it
  // Makes a fresh standard capabilities or configuration object to own the part.
  std::function<KT_Object*()> new_owner;
  // Makes a default part of the setter's type to pass in.
  std::function<KT_Object*()> new_part;
  // Calls the setter through the abstract owner type, casting the erased owner and part back
  // first.
  std::function<void(KT_Object&, const KT_Object*)> set;
  // The owner's part; the holder the getter gave is already dropped, the owner keeps the part.
  std::function<const KT_Object*(const KT_Object&)> held;
  // Clones the owner through its abstract type; the caller owns the result.
  std::function<KT_Object*(const KT_Object&)> clone;
};

void PrintTo(const Part_Case& part_case, std::ostream* out) { *out << part_case.setter; }

template <class Owner, class Std_Owner, class Part>
Part_Case part_case(std::string setter, void (Owner::*set)(const Part*), KT_Smart_Pointer<Part> (Owner::*get)() const) {
  return Part_Case{
      std::move(setter),
      [] { return new Std_Owner; },
      [] { return new Part; },
      [set](KT_Object& owner, const KT_Object* part) {
        (dynamic_cast<Owner&>(owner).*set)(dynamic_cast<const Part*>(part));
      },
      [get](const KT_Object& owner) -> const KT_Object* { return (dynamic_cast<const Owner&>(owner).*get)().get(); },
      [](const KT_Object& owner) { return dynamic_cast<KT_Object*>(dynamic_cast<const Owner&>(owner).clone()); },
  };
}

using Caps = KT_Plotter_Capabilities;
using Std_Caps = KT_Std_Plotter_Capabilities;
using Config = KT_Plotter_Configuration;
using Std_Config = KT_Std_Plotter_Configuration;

// Eight capabilities parts and six configuration parts; each entry pairs a setter with the getter
// of the same part.
const Part_Case kPartCases[] = {
    part_case<Caps, Std_Caps>("KT_Std_Plotter_Capabilities::set_media_capabilities", &Caps::set_media_capabilities,
                              &Caps::get_media_capabilities),
    part_case<Caps, Std_Caps>("KT_Std_Plotter_Capabilities::set_io_capabilities", &Caps::set_io_capabilities,
                              &Caps::get_io_capabilities),
    part_case<Caps, Std_Caps>("KT_Std_Plotter_Capabilities::set_phys_pen_capabilities",
                              &Caps::set_phys_pen_capabilities, &Caps::get_phys_pen_capabilities),
    part_case<Caps, Std_Caps>("KT_Std_Plotter_Capabilities::set_raster_capabilities", &Caps::set_raster_capabilities,
                              &Caps::get_raster_capabilities),
    part_case<Caps, Std_Caps>("KT_Std_Plotter_Capabilities::set_linetype_capabilities",
                              &Caps::set_linetype_capabilities, &Caps::get_linetype_capabilities),
    part_case<Caps, Std_Caps>("KT_Std_Plotter_Capabilities::set_res_color_mem_capabilities",
                              &Caps::set_res_color_mem_capabilities, &Caps::get_res_color_mem_capabilities),
    part_case<Caps, Std_Caps>("KT_Std_Plotter_Capabilities::set_init_term_capabilities",
                              &Caps::set_init_term_capabilities, &Caps::get_init_term_capabilities),
    part_case<Caps, Std_Caps>("KT_Std_Plotter_Capabilities::set_custom_capabilities", &Caps::set_custom_capabilities,
                              &Caps::get_custom_capabilities),
    part_case<Config, Std_Config>("KT_Std_Plotter_Configuration::set_media_configuration",
                                  &Config::set_media_configuration, &Config::get_media_configuration),
    part_case<Config, Std_Config>("KT_Std_Plotter_Configuration::set_io_configuration", &Config::set_io_configuration,
                                  &Config::get_io_configuration),
    part_case<Config, Std_Config>("KT_Std_Plotter_Configuration::set_res_color_mem_configuration",
                                  &Config::set_res_color_mem_configuration, &Config::get_res_color_mem_configuration),
    part_case<Config, Std_Config>("KT_Std_Plotter_Configuration::set_init_term_configuration",
                                  &Config::set_init_term_configuration, &Config::get_init_term_configuration),
    part_case<Config, Std_Config>("KT_Std_Plotter_Configuration::set_phys_pen_configuration",
                                  &Config::set_phys_pen_configuration, &Config::get_phys_pen_configuration),
    part_case<Config, Std_Config>("KT_Std_Plotter_Configuration::set_custom_configuration",
                                  &Config::set_custom_configuration, &Config::get_custom_configuration),
};

class PartSetterTest : public Host_Object_Test, public ::testing::WithParamInterface<Part_Case> {
 protected:
  // The owner is made before the count is taken, so m_part_objects counts only what one part
  // brings.
  void SetUp() override {
    Host_Object_Test::SetUp();
    m_owner.reset(GetParam().new_owner());
    const long before = morva_stub::state().live_objects;
    m_part.reset(GetParam().new_part());
    // The later tests expect one copy to add exactly this many live objects.
    m_part_objects = morva_stub::state().live_objects - before;
  }
  void TearDown() override {
    // The owner goes first, so its copy of the part is destroyed before the original.
    m_owner.reset();
    m_part.reset();
    Host_Object_Test::TearDown();
  }

  const KT_Object* held() const { return GetParam().held(*m_owner); }

  std::unique_ptr<KT_Object> m_owner;
  std::unique_ptr<KT_Object> m_part;
  long m_part_objects = 0;  // objects that one part is made of (itself and the parts it holds)
};

// A new owner holds none of its parts.
TEST_P(PartSetterTest, UnsetPartIsEmpty) { EXPECT_EQ(held(), nullptr); }

TEST_P(PartSetterTest, SetterKeepsACopyThatOutlivesTheObjectPassed) {
  const long before = morva_stub::state().live_objects;
  GetParam().set(*m_owner, m_part.get());
  // The rise equals one part's objects, so the setter made exactly one copy and kept nothing
  // extra.
  EXPECT_EQ(morva_stub::state().live_objects, before + m_part_objects) << "exactly one copy is made";
  const KT_Object* copy = held();
  ASSERT_NE(copy, nullptr);
  // A different address shows that the owner did not keep the object passed.
  EXPECT_NE(copy, m_part.get());
  m_part.reset();
  // Deleting the caller's object leaves the owner's copy in place.
  EXPECT_EQ(held(), copy) << "the copy is the owner's, not the caller's";
  EXPECT_EQ(morvaconf_stub::holders(copy), 1) << "getters' holders are gone with their results";
}

TEST_P(PartSetterTest, NullClearsThePart) {
  GetParam().set(*m_owner, m_part.get());
  GetParam().set(*m_owner, nullptr);
  EXPECT_EQ(held(), nullptr);
}

TEST_P(PartSetterTest, FailedCopyThrowsTheSetterAsOriginAndKeepsThePreviousPart) {
  GetParam().set(*m_owner, m_part.get());
  const KT_Object* previous = held();
  // While this guard lives, the copy that this setter makes fails.
  test_state::Failure failure(morvaconf_stub::operation(GetParam().setter));
  try {
    GetParam().set(*m_owner, m_part.get());
    FAIL() << "no failure record";
  } catch (const KT_Error& error) {
    EXPECT_EQ(error.get_message_id(), 100);
    // The narrow setter name is widened byte by byte to compare with the wide origin, which works
    // because every name in the table is plain ASCII.
    EXPECT_EQ(std::wstring(error.get_origin()), std::wstring(GetParam().setter.begin(), GetParam().setter.end()));
  }
  // The failed call left the earlier copy in place.
  EXPECT_EQ(held(), previous);
  // The next call succeeds and replaces the copy with a new one.
  GetParam().set(*m_owner, m_part.get());
  EXPECT_NE(held(), previous) << "the injected failure is used up after one call";
}

TEST_P(PartSetterTest, OutOfMemoryCopyThrowsAFailureRecord) {
  // Every host object allocation fails, so no copy can be made.
  test_state::Failure failure(morva_stub::kObjectNew);
  EXPECT_THROW(GetParam().set(*m_owner, m_part.get()), KT_Error);
  // The setter threw before storing anything, so the part stays unset.
  EXPECT_EQ(held(), nullptr);
}

TEST_P(PartSetterTest, CloneCopiesThePartDeeply) {
  GetParam().set(*m_owner, m_part.get());
  std::unique_ptr<KT_Object> clone(GetParam().clone(*m_owner));
  ASSERT_NE(clone, nullptr);
  const KT_Object* cloned_part = GetParam().held(*clone);
  ASSERT_NE(cloned_part, nullptr);
  // The clone's part is a separate object from the original owner's part.
  EXPECT_NE(cloned_part, held());
}

INSTANTIATE_TEST_SUITE_P(EveryPart, PartSetterTest, ::testing::ValuesIn(kPartCases),
                         [](const ::testing::TestParamInfo<Part_Case>& info) {
                           // Turns a setter name into a test name, so
                           // "KT_Std_Plotter_Capabilities::set_media_capabilities" becomes
                           // "Caps_media_capabilities"; the 6 is the length of "::set_".
                           const std::string& setter = info.param.setter;
                           const bool capabilities = setter.find("Capabilities::") != std::string::npos;
                           return (capabilities ? "Caps_" : "Config_") + setter.substr(setter.find("::set_") + 6);
                         });

// Capabilities and configuration with every part set, for the whole-object clone.
class WholeCloneTest : public Host_Object_Test {
 protected:
  template <class Owner>
  static void fill(Owner& owner, const char* kind) {
    for (const Part_Case& part_case : kPartCases) {
      if (part_case.setter.find(kind) == std::string::npos) continue;
      // The part is deleted after the call because the setter keeps its own copy.
      std::unique_ptr<KT_Object> part(part_case.new_part());
      part_case.set(owner, part.get());
    }
  }
};

TEST_F(WholeCloneTest, CloneThatRunsOutOfMemoryAnswersNullAndLeavesNothing) {
  KT_Std_Plotter_Capabilities capabilities;
  fill(capabilities, "Capabilities::");
  KT_Std_Plotter_Configuration configuration;
  fill(configuration, "Configuration::");
  // Both clones run through one loop.
  const std::function<KT_Object*()> clones[] = {
      [&] { return dynamic_cast<KT_Object*>(capabilities.clone()); },
      [&] { return dynamic_cast<KT_Object*>(configuration.clone()); },
  };
  // For each owner, the loop fails allocation 1, then allocation 2, and so on, until the clone
  // needs fewer allocations than nth and succeeds.
  for (const auto& clone : clones) {
    const long before = morva_stub::state().live_objects;
    long nth = 1;
    for (;; ++nth) {
      // The guard is local to one attempt, so each injected failure is lifted before the next try.
      test_state::Failure failure(morva_stub::kObjectNew, test_state::once(nth));
      KT_Object* copy = clone();
      if (copy != nullptr) {
        // A clone that succeeds is deleted, and that ends the search for this owner.
        delete copy;
        break;
      }
      // Each failed clone must answer null and leave the live-object count where it was.
      EXPECT_EQ(morva_stub::state().live_objects, before) << "allocation " << nth << " failed";
    }
    // nth ends one past the clone's allocation count: a clone that makes 9 allocations fails for
    // nth 1 to 9 and succeeds at 10, so this check demands at least 5 allocations.
    EXPECT_GT(nth, 5) << "a clone of a full object makes the object and its parts";
  }
}

TEST_F(WholeCloneTest, ConfigurationAnswersNotValidatedAndNotDefault) {
  KT_Std_Plotter_Configuration configuration;
  // A new configuration is neither validated nor default.
  EXPECT_FALSE(configuration.get_validated());
  EXPECT_FALSE(configuration.get_default());
}

}  // namespace

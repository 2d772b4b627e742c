// KT_Smart_Pointer: registry calls, deletion by the last holder, one registry entry per object
// whatever static type holds it, and assignment that keeps the new pointee alive.
#include <morvaconf/kt_smart_pointer.h>


#include <morva/kt_palette.h>

#include "host_object_test.h"

namespace {

using morvaconf_stub::holders;
using morvaconf_stub::state;

// Each test reads the registry stub through state() for its counts of add and remove calls and
// through holders(p) for how many holders are registered for an object.
class SmartPointerTest : public Host_Object_Test {
 protected:
  // The pointees get this counter's address and are expected to raise it once when deleted, so 0
  // means still alive and 1 means deleted exactly once.
  int m_destroyed = 0;
};

// Default construction, construction from nullptr, copying and assigning all stay on null, so not
// one add or remove call may reach the registry.
TEST_F(SmartPointerTest, NullMakesNoRegistryCall) {
  {
    KT_Smart_Pointer<Tracked> empty;
    KT_Smart_Pointer<Tracked> from_null(nullptr);
    KT_Smart_Pointer<Tracked> copy(from_null);
    copy = empty;
    EXPECT_TRUE(empty == nullptr);
    EXPECT_FALSE(copy != nullptr);
  }
  EXPECT_EQ(state().add_calls, 0);
  EXPECT_EQ(state().remove_calls, 0);
}

TEST_F(SmartPointerTest, LastOfTwoHoldersDeletes) {
  Tracked* object = new Tracked(&m_destroyed);
  // The first holder is on the heap so it can be deleted mid-scope while the second still holds
  // the object.
  auto* first = new KT_Smart_Pointer<Tracked>(object);
  {
    KT_Smart_Pointer<Tracked> second(*first);
    EXPECT_EQ(holders(object), 2);
    EXPECT_TRUE(second == object);
    EXPECT_EQ(second.get(), object);
    EXPECT_EQ(second.operator->(), object);

    delete first;
    EXPECT_EQ(m_destroyed, 0) << "a holder is left";
    EXPECT_EQ(holders(object), 1);
  }
  // Dropping the last holder deletes the object: one add and one remove per holder, so 2 of each.
  EXPECT_EQ(m_destroyed, 1);
  EXPECT_EQ(holders(object), 0);
  EXPECT_EQ(state().add_calls, 2);
  EXPECT_EQ(state().remove_calls, 2);
}

TEST_F(SmartPointerTest, AssigningNullOnlyDropsTheOldHolder) {
  KT_Smart_Pointer<Tracked> holder(new Tracked(&m_destroyed));
  // Assigning null removes the only holder's entry and deletes the object, with no add call for
  // the null.
  holder = nullptr;
  EXPECT_EQ(m_destroyed, 1);
  EXPECT_TRUE(holder == nullptr);
  EXPECT_EQ(state().add_calls, 1);
  EXPECT_EQ(state().remove_calls, 1);
}

TEST_F(SmartPointerTest, AssignmentMovesTheHolderToTheNewPointee) {
  int other_destroyed = 0;
  Tracked* second = new Tracked(&other_destroyed);
  KT_Smart_Pointer<Tracked> holder(new Tracked(&m_destroyed));
  KT_Smart_Pointer<Tracked> other(second);

  // The old pointee loses its only holder and is deleted, and second gains a holder, going from 1
  // to 2.
  holder = other;
  EXPECT_EQ(m_destroyed, 1);
  EXPECT_EQ(holders(second), 2);
  // Assigning from a typed null pointer is checked here, and from nullptr on the next line: both
  // must release.
  holder = static_cast<Tracked*>(nullptr);
  other = nullptr;
  EXPECT_EQ(other_destroyed, 1);
}

TEST_F(SmartPointerTest, AssigningTheHeldPointeeKeepsItAlive) {
  Tracked* object = new Tracked(&m_destroyed);
  KT_Smart_Pointer<Tracked> holder(object);
  // The reference makes the next line a self-assignment: releasing the old pointee before taking
  // up the new one would delete the object with its only holder.
  KT_Smart_Pointer<Tracked>& same = holder;
  holder = same;
  holder = object;
  EXPECT_EQ(m_destroyed, 0);
  EXPECT_EQ(holders(object), 1);
  EXPECT_TRUE(holder == object);
}

// A pointee that keeps another one alive.
class Link : public KT_Object {
 public:
  // m_next takes a holder on next, so the outer Link keeps next alive.
  explicit Link(int* destroyed, Link* next = nullptr) : m_next(next), m_destroyed(destroyed) {}
  ~Link() override { ++*m_destroyed; }
  KT_Smart_Pointer<Link> m_next;

 private:
  int* m_destroyed;
};

TEST_F(SmartPointerTest, AssigningAPointeeThatOnlyTheOldOneKeepsLeavesItAlive) {
  int next_destroyed = 0;
  Link* next = new Link(&next_destroyed);
  KT_Smart_Pointer<Link> holder(new Link(&m_destroyed, next));

  // The source is a member of the object being dropped, so next must be taken up before the outer
  // Link is deleted, whose destructor runs m_next's release.
  holder = holder->m_next;
  EXPECT_EQ(m_destroyed, 1);
  EXPECT_EQ(next_destroyed, 0);
  EXPECT_EQ(holders(next), 1);
  EXPECT_TRUE(holder == next);
}

// Holding one object through a base that is not at its start.
class Role {
 public:
  virtual ~Role() = default;
  int m_role = 0;
};
// Tracked comes first and Role second, so the Role part lies at an offset from the object's start;
// the assert at the top of the loop checks that.
class Actor : public Tracked, public Role {
 public:
  using Tracked::Tracked;
};

TEST_F(SmartPointerTest, OneObjectHeldThroughTwoTypesIsOneEntry) {
  // Both orders are run, because an entry could be keyed wrongly when a holder of either type is
  // the first to let go.
  for (bool base_goes_first : {true, false}) {
    SCOPED_TRACE(base_goes_first ? "base holder goes first" : "derived holder goes first");
    // Each pass makes a new Actor, so the counter starts again at 0.
    m_destroyed = 0;
    Actor* actor = new Actor(&m_destroyed);
    Role* role = actor;
    ASSERT_NE(static_cast<void*>(role), static_cast<void*>(actor)) << "the test needs distinct addresses";

    KT_Smart_Pointer<Role> through_base(role);
    KT_Smart_Pointer<Actor> through_derived(actor);
    EXPECT_EQ(holders(actor), 2);
    // Both holders count against the whole object's address and none against the Role address, so
    // the two static types share one entry.
    EXPECT_EQ(holders(role), 0);

    if (base_goes_first) {
      through_base = nullptr;
    } else {
      through_derived = nullptr;
    }
    EXPECT_EQ(m_destroyed, 0);
    EXPECT_EQ(holders(actor), 1);
    through_base = nullptr;
    through_derived = nullptr;
    EXPECT_EQ(m_destroyed, 1);
    // Every removal must find the entry it belongs to.
    EXPECT_EQ(state().unmatched_removals, 0);
  }
}

// A pointee without a virtual destructor.
struct Plain {
  int* destroyed;
  // Plain is no KT_Object and has no virtual destructor, so the holder must delete it through its
  // static type.
  ~Plain() { ++*destroyed; }
};

TEST_F(SmartPointerTest, PointeeWithoutVirtualDestructorIsDeletedPlainly) {
  { KT_Smart_Pointer<Plain> holder(new Plain{&m_destroyed}); }
  EXPECT_EQ(m_destroyed, 1);
}

// A copy of a palette shares its entry data, giving 2 references; deleting the copy through its
// holder must bring the count back to 1.
TEST_F(SmartPointerTest, DeletedPaletteGivesUpItsShareOfTheEntryData) {
  KT_Palette kept;
  {
    KT_Smart_Pointer<KT_Palette> holder(new KT_Palette(kept));
    EXPECT_EQ(kept.data()->reference_count(), 2);
  }
  EXPECT_EQ(kept.data()->reference_count(), 1);
}

}  // namespace

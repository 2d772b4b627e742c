// The host allocator of KT_Object: live counts, injected failures, and new-expressions that answer
// null instead of constructing.
#include <gtest/gtest.h>

#include <morva/kt_object.h>
#include <morva_stub/state.h>

namespace {

// Probe counts constructions in a static so a test can tell whether a new-expression reached the
// constructor; given a flag, it sets it on destruction, which shows that a delete through a
// KT_Object pointer reached this destructor.
class Probe : public KT_Object {
 public:
  explicit Probe(bool* destroyed = nullptr) : m_destroyed(destroyed) { ++constructed; }
  ~Probe() override {
    if (m_destroyed != nullptr) *m_destroyed = true;
  }
  static inline int constructed = 0;

 private:
  bool* m_destroyed;
};

class KtObjectTest : public ::testing::Test {
 protected:
  // test_state::reset clears failures armed by an earlier test; the live counts are taken after
  // it, so objects_added and allocations_added report only this test's change, whatever else is
  // still alive.
  void SetUp() override {
    test_state::reset();
    Probe::constructed = 0;
    m_objects = morva_stub::state().live_objects;
    m_allocations = morva_stub::state().live_allocations;
  }
  long objects_added() const { return morva_stub::state().live_objects - m_objects; }
  long allocations_added() const { return morva_stub::state().live_allocations - m_allocations; }

 private:
  long m_objects = 0;
  long m_allocations = 0;
};

TEST_F(KtObjectTest, HeapObjectCountsAsObjectAndAllocationUntilDeleted) {
  bool destroyed = false;
  Probe* probe = new Probe(&destroyed);
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(objects_added(), 1);
  EXPECT_EQ(allocations_added(), 1);

  KT_Object* as_base = probe;
  delete as_base;
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(objects_added(), 0);
  EXPECT_EQ(allocations_added(), 0);
}

TEST_F(KtObjectTest, ObjectsOutsideTheHeapCountOnlyAsObjects) {
  {
    Probe on_stack;
    // The copy constructor counts as a live object too, bringing the count to 2 with no
    // allocation.
    Probe copy(on_stack);
    EXPECT_EQ(objects_added(), 2);
    EXPECT_EQ(allocations_added(), 0);
  }
  EXPECT_EQ(objects_added(), 0);
}

// test_state::once(3) fails only the third kObjectNew, so the fourth succeeds again; three objects
// are constructed and three allocations live (first, second, fourth), and deleting those three
// brings the count back to zero.
TEST_F(KtObjectTest, NthAllocationFailsOnceAndTheNewExpressionAnswersNull) {
  test_state::Failure failure(morva_stub::kObjectNew, test_state::once(3));
  Probe* first = new Probe;
  Probe* second = new Probe;
  Probe* third = new Probe;
  Probe* fourth = new Probe;

  EXPECT_NE(first, nullptr);
  EXPECT_NE(second, nullptr);
  EXPECT_EQ(third, nullptr);
  EXPECT_NE(fourth, nullptr);
  EXPECT_EQ(Probe::constructed, 3) << "the failed allocation must not run the constructor";
  EXPECT_EQ(allocations_added(), 3);
  delete first;
  delete second;
  delete fourth;
  EXPECT_EQ(allocations_added(), 0);
}

TEST_F(KtObjectTest, GuardWithdrawsAFailureThatDidNotHappen) {
  {
    // once(2) is never reached, since only one allocation happens in this scope; leaving the scope
    // must withdraw it, or `after`, the second allocation, would answer null.
    test_state::Failure failure(morva_stub::kObjectNew, test_state::once(2));
    delete new Probe;
  }
  Probe* after = new Probe;
  EXPECT_NE(after, nullptr);
  delete after;
}

TEST_F(KtObjectTest, ResetWithdrawsAnInjectedFailure) {
  // A Failure with no count fails every allocation; reset must cancel it even while this guard is
  // still alive.
  const test_state::Failure failure(morva_stub::kObjectNew);
  test_state::reset();
  Probe* probe = new Probe;
  EXPECT_NE(probe, nullptr);
  delete probe;
}

// Deleting null must leave the allocation count unchanged.
TEST_F(KtObjectTest, OperatorDeleteIgnoresNull) {
  KT_Object::operator delete(nullptr);
  EXPECT_EQ(allocations_added(), 0);
}

}  // namespace

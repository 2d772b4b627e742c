// Owning_Pointer: deletes what it owns exactly once, nothing after release, arrays as arrays.
#include "frame/owning_pointer.h"

#include "host_object_test.h"

namespace {

// Tests Owning_Pointer as the single owner that deletes its pointee on destruction or reset. It
// covers host objects, a KT_Object owner holding a subclass, arrays freed with delete[], and plain
// structs. Tracked and Element count destructor calls, and Host_Object_Test fails any test that
// leaves a host allocation behind.
class OwningPointerTest : public Host_Object_Test {
 protected:
  int m_destroyed = 0;
};

TEST_F(OwningPointerTest, DestructionDeletesTheHostObjectOnce) {
  {
    Owning_Pointer<Tracked> owner(new Tracked(&m_destroyed));
    // A Tracked made with new counts as one host allocation, which the owner frees.
    EXPECT_EQ(allocations_added(), 1);
  }
  EXPECT_EQ(m_destroyed, 1);
}

TEST_F(OwningPointerTest, ReleaseHandsTheObjectOver) {
  Tracked* object = new Tracked(&m_destroyed);
  {
    Owning_Pointer<Tracked> owner(object);
    EXPECT_EQ(owner.release(), object);
    EXPECT_EQ(owner.get(), nullptr);
    // After release the owner is empty, so this reset deletes nothing.
    owner.reset();
  }
  EXPECT_EQ(m_destroyed, 0);
  delete object;
}

TEST_F(OwningPointerTest, ResetDeletesAndEmpties) {
  Owning_Pointer<Tracked> owner(new Tracked(&m_destroyed));
  owner.reset();
  EXPECT_EQ(m_destroyed, 1);
  EXPECT_EQ(owner.get(), nullptr);
  // A second reset on an empty owner deletes nothing more.
  owner.reset();
  EXPECT_EQ(m_destroyed, 1);
}

TEST_F(OwningPointerTest, DeletesThroughAVirtualDestructor) {
  { Owning_Pointer<KT_Object> owner(new Tracked(&m_destroyed)); }
  EXPECT_EQ(m_destroyed, 1);
}

TEST_F(OwningPointerTest, NullOwnsNothing) {
  Owning_Pointer<Tracked> owner(nullptr);
  EXPECT_EQ(owner.get(), nullptr);
}

struct Element {
  // Static because new[] gives no way to hand each element a counter; the test sets it to 0 first
  // because it outlives any one test.
  static inline int destroyed = 0;
  ~Element() { ++destroyed; }
};

TEST_F(OwningPointerTest, ArrayIsFreedAsAnArray) {
  Element::destroyed = 0;
  { Owning_Pointer<Element[]> owner(new Element[3]); }
  // Three destructor calls show that delete[] ran for every element, not plain delete for the
  // first one.
  EXPECT_EQ(Element::destroyed, 3);

  Owning_Pointer<wchar_t[]> buffer(new wchar_t[4096]);
  // The array form of the owner indexes the owned buffer.
  buffer[0] = L'x';
  EXPECT_EQ(buffer.get()[0], L'x');
}

TEST_F(OwningPointerTest, PlainPointeeIsFreedWithPlainDelete) {
  struct Plain {
    int* destroyed;
    ~Plain() { ++*destroyed; }
  };
  { Owning_Pointer<Plain> owner(new Plain{&m_destroyed}); }
  EXPECT_EQ(m_destroyed, 1);
}

}  // namespace

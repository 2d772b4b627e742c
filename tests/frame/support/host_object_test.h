// Fixture of the host-object support tests: resets the stand-ins and fails a test that leaves a
// host object or a host allocation behind.
#pragma once

#include <gtest/gtest.h>

#include <morva/kt_object.h>
#include <morva_stub/state.h>
#include <morvaconf_stub/state.h>

class Host_Object_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    test_state::reset();
    m_objects = morva_stub::state().live_objects;
    m_allocations = morva_stub::state().live_allocations;
  }
  void TearDown() override {
    EXPECT_EQ(objects_added(), 0) << "host objects left alive";
    EXPECT_EQ(allocations_added(), 0) << "host allocations left unfreed";
  }

  long objects_added() const { return morva_stub::state().live_objects - m_objects; }
  long allocations_added() const { return morva_stub::state().live_allocations - m_allocations; }

 private:
  long m_objects = 0;
  long m_allocations = 0;
};

// A host object that reports its destruction.
class Tracked : public KT_Object {
 public:
  explicit Tracked(int* destroyed) : m_destroyed(destroyed) {}
  ~Tracked() override { ++*m_destroyed; }

 private:
  int* m_destroyed;
};

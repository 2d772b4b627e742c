// The host's smart-pointer pool: holder counts per address, the answers of remove_reference and
// the call counts that tests read.
#include <gtest/gtest.h>

#include <morvaconf/kt_spmem_pool.h>
#include <morvaconf_stub/state.h>

namespace {

// Test state is reset before each test. The two ints serve only as distinct addresses to register,
// and their values are never read.
class SpmemPoolTest : public ::testing::Test {
 protected:
  void SetUp() override { test_state::reset(); }
  // SPMP() gives the single process-wide pool, so holder counts persist between tests unless every
  // reference is removed.
  KT_SPMem_Pool& pool() { return *SPMP(); }

  int m_first = 0;
  int m_second = 0;
};

TEST_F(SpmemPoolTest, OnePoolForTheProcess) {
  ASSERT_NE(SPMP(), nullptr);
  EXPECT_EQ(SPMP(), SPMP());
}

TEST_F(SpmemPoolTest, RemoveAnswersTheHoldersLeftPerAddress) {
  pool().add_reference(&m_first);
  pool().add_reference(&m_first);
  pool().add_reference(&m_second);
  EXPECT_EQ(morvaconf_stub::holders(&m_first), 2);
  EXPECT_EQ(morvaconf_stub::holders(&m_second), 1);

  // Trace: m_first has 2 holders, so removing one answers 1. m_second had 1 and answers 0. The
  // last removal of m_first answers 0.
  EXPECT_EQ(pool().remove_reference(&m_first), 1);
  EXPECT_EQ(pool().remove_reference(&m_second), 0);
  EXPECT_EQ(pool().remove_reference(&m_first), 0);
  EXPECT_EQ(morvaconf_stub::holders(&m_first), 0);
  EXPECT_EQ(morvaconf_stub::state().add_calls, 3);
  EXPECT_EQ(morvaconf_stub::state().remove_calls, 3);
  EXPECT_EQ(morvaconf_stub::state().unmatched_removals, 0);
}

TEST_F(SpmemPoolTest, AnAddressCanBeRegisteredAgainAfterItsLastHolderWent) {
  pool().add_reference(&m_first);
  EXPECT_EQ(pool().remove_reference(&m_first), 0);
  pool().add_reference(&m_first);
  EXPECT_EQ(morvaconf_stub::holders(&m_first), 1);
  EXPECT_EQ(pool().remove_reference(&m_first), 0);
}

TEST_F(SpmemPoolTest, RemovingAnUnregisteredAddressAnswersZeroAndIsCounted) {
  // A removal with no matching add answers 0, is counted as unmatched, and leaves the holder count
  // at 0, not -1.
  EXPECT_EQ(pool().remove_reference(&m_first), 0);
  EXPECT_EQ(morvaconf_stub::state().unmatched_removals, 1);
  EXPECT_EQ(morvaconf_stub::holders(&m_first), 0) << "a stray removal must not leave a negative count";
}

TEST_F(SpmemPoolTest, NullIsIgnored) {
  // Null is ignored entirely: no call counters change for either operation.
  pool().add_reference(nullptr);
  EXPECT_EQ(pool().remove_reference(nullptr), 0);
  EXPECT_EQ(morvaconf_stub::state().add_calls, 0);
  EXPECT_EQ(morvaconf_stub::state().remove_calls, 0);
  EXPECT_EQ(morvaconf_stub::state().unmatched_removals, 0);
}

TEST_F(SpmemPoolTest, ResetKeepsTheHoldersOfLiveSmartPointers) {
  pool().add_reference(&m_first);
  // reset clears the call counters but keeps holder counts, so the reference added before it is
  // still matched by the removal below.
  test_state::reset();
  EXPECT_EQ(morvaconf_stub::state().add_calls, 0);
  EXPECT_EQ(morvaconf_stub::holders(&m_first), 1);
  EXPECT_EQ(pool().remove_reference(&m_first), 0);
}

}  // namespace

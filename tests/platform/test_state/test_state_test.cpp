// The shared test state: which counted calls an injected failure hits, what it answers, the
// subjects it counts, its guard, queued answers and the one reset.
#include <test_state/test_state.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The state is shared by every test, so it is reset on both sides of each test. This keeps
// injected failures, queued answers and call counts from one test out of the next.
class TestStateTest : public ::testing::Test {
 protected:
  void SetUp() override { test_state::reset(); }
  void TearDown() override { test_state::reset(); }
};

// The codes `calls` calls of "lib:op" answer, 0 standing for no failure.
std::vector<long> codes_of(int calls, std::wstring_view subject = {}) {
  // Each iteration is one counted call. value_or(0) turns "no failure" into 0, so {0, 0, 7} reads
  // as "only the third call failed".
  std::vector<long> codes;
  for (int call = 0; call < calls; ++call) codes.push_back(test_state::injected_failure("lib:op", subject).value_or(0));
  return codes;
}

// One injected failure's options, plus what the six calls made after its injection must answer.
struct Schedule_Case {
  const char* name;
  test_state::Failure_Options options;
  std::vector<long> codes;  // of the next six calls
};

// Each options value gives the call to hit, whether it fires once or from then on, the code it
// answers, and a fourth field left empty. An nth of zero or below is taken as 1, so the very next
// call fails.
const Schedule_Case kSchedules[] = {
    {"next_call_once", {1, test_state::Times::once, 7, {}}, {7, 0, 0, 0, 0, 0}},
    {"third_call_once", {3, test_state::Times::once, 7, {}}, {0, 0, 7, 0, 0, 0}},
    {"third_call_on", {3, test_state::Times::from_then_on, 7, {}}, {0, 0, 7, 7, 7, 7}},
    {"every_call", {1, test_state::Times::from_then_on, -2, {}}, {-2, -2, -2, -2, -2, -2}},
    {"zero_nth_is_the_next", {0, test_state::Times::once, 5, {}}, {5, 0, 0, 0, 0, 0}},
    {"negative_nth_is_the_next", {-4, test_state::Times::once, 5, {}}, {5, 0, 0, 0, 0, 0}},
};

void PrintTo(const Schedule_Case& c, std::ostream* out) { *out << c.name; }

class FailureSchedule : public TestStateTest, public ::testing::WithParamInterface<Schedule_Case> {};

TEST_P(FailureSchedule, HitsTheCountedCallsItNames) {
  // The guard keeps the injection alive for the test body; the calls made by codes_of are counted
  // from this point.
  const test_state::Failure failure("lib:op", GetParam().options);
  EXPECT_EQ(codes_of(6), GetParam().codes);
}

INSTANTIATE_TEST_SUITE_P(Schedules, FailureSchedule, ::testing::ValuesIn(kSchedules),
                         [](const auto& info) { return std::string(info.param.name); });

// Four calls come before the injection, yet once(2, 9) still hits the second call made after it.
TEST_F(TestStateTest, CountsFromTheInjectionNotFromEarlierCalls) {
  codes_of(4);
  const test_state::Failure failure("lib:op", test_state::once(2, 9));
  EXPECT_EQ(codes_of(3), (std::vector<long>{0, 9, 0}));
}

// Names must match whole: a longer name, a prefix or another name neither fails nor advances the
// count, so the second "lib:op" call is still the one hit.
TEST_F(TestStateTest, OtherOperationsAreNeitherHitNorCounted) {
  const test_state::Failure failure("lib:op", test_state::once(2, 9));
  EXPECT_FALSE(test_state::injected_failure("lib:other"));
  EXPECT_FALSE(test_state::injected_failure("lib:op2"));
  EXPECT_FALSE(test_state::injected_failure("lib"));
  EXPECT_EQ(codes_of(2), (std::vector<long>{0, 9}));
}

// Only calls whose subject contains "zarvo" advance the count. The first such call is call 1 and
// answers 0; the other subject and the empty one are skipped. The two "zarvoRes.dll" calls are
// therefore calls 2 and 3, and both fail from the second on.
TEST_F(TestStateTest, OnlyCallsWhoseSubjectContainsTheFailuresAreCounted) {
  const test_state::Failure failure("lib:op", test_state::from_then_on(2, 3, L"zarvo"));
  EXPECT_EQ(codes_of(1, L"C:\\plotters\\zarvo.mdv"), (std::vector<long>{0}));
  EXPECT_EQ(codes_of(2, L"C:\\plotters\\other.mdv"), (std::vector<long>{0, 0})) << "not counted";
  EXPECT_EQ(codes_of(1), (std::vector<long>{0})) << "no subject";
  EXPECT_EQ(codes_of(2, L"zarvoRes.dll"), (std::vector<long>{3, 3}));
}

// Leaving the inner scope withdraws only "lib:other"; the outer guard still makes "lib:op" answer
// 1.
TEST_F(TestStateTest, TheGuardWithdrawsItsFailureOnly) {
  const test_state::Failure lasting("lib:op", test_state::from_then_on(1, 1));
  {
    const test_state::Failure other("lib:other", test_state::from_then_on(1, 2));
    EXPECT_EQ(test_state::injected_failure("lib:other"), 2);
  }
  EXPECT_FALSE(test_state::injected_failure("lib:other"));
  EXPECT_EQ(test_state::injected_failure("lib:op"), 1);
}

// `first` fires on call 1 and is used up. Destroying its guard afterwards must not disturb
// `second`, so calls 2 and 3 answer 2 and 0.
TEST_F(TestStateTest, AFiredFailureIsUsedUpAndItsGuardStaysHarmless) {
  auto first = std::make_optional<test_state::Failure>("lib:op", test_state::once(1, 1));
  const test_state::Failure second("lib:op", test_state::once(2, 2));
  EXPECT_EQ(codes_of(1), (std::vector<long>{1}));
  first.reset();
  EXPECT_EQ(codes_of(2), (std::vector<long>{2, 0}));
}

// At call 1 only `second` is due, so it answers 2. At call 2 all three are due: `first`, injected
// earliest, answers 1, and `third` is used up unheard. Call 3 therefore hears only `second` again.
TEST_F(TestStateTest, FailuresDueAtOneCallAnswerTheFirstInjectedAndAreAllUsedUp) {
  const test_state::Failure first("lib:op", test_state::once(2, 1));
  const test_state::Failure second("lib:op", test_state::from_then_on(1, 2));
  const test_state::Failure third("lib:op", test_state::once(2, 3));
  EXPECT_EQ(codes_of(3), (std::vector<long>{2, 1, 2}));
}

// Each operation has its own first-in, first-out queue, and an empty queue answers nullopt. Here
// "lib:other" keeps its 9 while "lib:ask" is drained.
TEST_F(TestStateTest, AnswersComeFirstQueuedFirstUsedPerOperation) {
  test_state::queue_answer("lib:ask", 1);
  test_state::queue_answer("lib:other", 9);
  test_state::queue_answer("lib:ask", 2);
  EXPECT_EQ(test_state::next_answer("lib:ask"), 1);
  EXPECT_EQ(test_state::next_answer("lib:ask"), 2);
  EXPECT_EQ(test_state::next_answer("lib:ask"), std::nullopt);
  EXPECT_EQ(test_state::next_answer("lib:other"), 9);
  EXPECT_EQ(test_state::next_answer("lib:other"), std::nullopt);
}

// Counters showing how many times each registered reset callback ran.
int forgotten = 0;
void forget() { ++forgotten; }
int other_forgotten = 0;
void forget_other() { ++other_forgotten; }

// `forget` is registered twice but must run once per reset. The counters are zeroed after
// registering so that only the reset below is counted.
TEST_F(TestStateTest, ResetWithdrawsEverythingAndRunsEachRegisteredResetOnce) {
  test_state::on_reset(&forget);
  test_state::on_reset(&forget);
  test_state::on_reset(&forget_other);
  forgotten = other_forgotten = 0;
  auto failure = std::make_optional<test_state::Failure>(
      "lib:op", test_state::from_then_on(1, 1));
  test_state::queue_answer("lib:ask", 1);

  test_state::reset();

  EXPECT_EQ(forgotten, 1);
  EXPECT_EQ(other_forgotten, 1);
  EXPECT_FALSE(test_state::injected_failure("lib:op"));
  EXPECT_EQ(test_state::next_answer("lib:ask"), std::nullopt);
  // `later` is injected after the reset. Destroying the withdrawn guard next must leave it in
  // place, so it still hits the second call.
  const test_state::Failure later("lib:op", test_state::once(2, 4));
  failure.reset();
  EXPECT_EQ(codes_of(2), (std::vector<long>{0, 4})) << "a withdrawn guard leaves later failures alone";
}

}  // namespace
